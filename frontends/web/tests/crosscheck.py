#!/usr/bin/python3
"""Runs the native and the WebAssembly cross-check programs on the same
generated inputs and compares what they print.

Numbers (result texts and field values) must agree everywhere. Presses may
differ only in results that use the power operation, whose last digit is the
C library's; every other difference fails the check. glibc picks an FMA build
of pow where the CPU has FMA; emscripten's pow is the same algorithm without
FMA, so against glibc with FMA hidden the presses must agree in every digit."""
import argparse
import os
import subprocess
import sys

NODE = ["/usr/bin/node", "--no-experimental-fetch"]

# The results whose formulas use the power operation.
POWER_RESULTS = {
    "formulas": {f"r{n}" for n in range(1, 13)} - {"r8"},
    "geometric": {"rez3", "rez4"},
}


WITHOUT_FMA = {"GLIBC_TUNABLES": "glibc.cpu.hwcaps=-AVX2_Usable,-FMA_Usable,-AVX2,-FMA"}


def run(command, mode, count, env=None):
    done = subprocess.run(command + [mode, str(count)], stdout=subprocess.PIPE, check=True, text=True,
                          env={**os.environ, **(env or {})})
    return done.stdout.splitlines()


def outcome(line):
    inputs, _, written = line.partition("\t=>")
    pairs = dict(item.split("=", 1) for item in written.split("\t") if "=" in item)
    faults = [item for item in written.split("\t") if item.startswith("fault:")]
    return inputs, pairs, faults


def power_written(lines):
    total = 0
    for line in lines:
        inputs, pairs, _ = outcome(line)
        total += len(set(pairs) & POWER_RESULTS.get(inputs.split("\t")[0], set()))
    return total


def compare_presses(a, b, count):
    """Presses that differ only in power results, those results, other differences."""
    if len(a) != count or len(b) != count:
        print("presses: a program stopped early")
        return 0, 0, 1
    power_presses = power_results = other = 0
    for x, y in zip(a, b):
        if x == y:
            continue
        inputs, pairs_x, faults_x = outcome(x)
        inputs_y, pairs_y, faults_y = outcome(y)
        calculation = inputs.split("\t")[0]
        differing = {label for label in pairs_x.keys() | pairs_y.keys() if pairs_x.get(label) != pairs_y.get(label)}
        if (inputs == inputs_y and faults_x == faults_y and pairs_x.keys() == pairs_y.keys()
                and differing <= POWER_RESULTS.get(calculation, set())):
            power_presses += 1
            power_results += len(differing)
            if power_presses <= 3:
                print(f"power result differs:\n  native {x}\n  wasm   {y}")
        else:
            other += 1
            if other <= 10:
                print(f"presses differ:\n  native {x}\n  wasm   {y}")
    return power_presses, power_results, other


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", required=True)
    parser.add_argument("--wasm", required=True)
    parser.add_argument("--numbers", type=int, default=1_000_000)
    parser.add_argument("--presses", type=int, default=100_000)
    args = parser.parse_args()
    native, wasm = [args.native], NODE + [args.wasm]

    bugs = 0
    a, b = run(native, "numbers", args.numbers), run(wasm, "numbers", args.numbers)
    number_differences = [(x, y) for x, y in zip(a, b) if x != y]
    if len(a) != args.numbers or len(b) != args.numbers or number_differences:
        bugs += 1
        for x, y in number_differences[:10]:
            print(f"numbers differ:\n  native {x}\n  wasm   {y}")
    print(f"numbers: {args.numbers} values written and {args.numbers} texts read, "
          f"{len(number_differences)} differ")

    b = run(wasm, "presses", args.presses)
    for name, env in (("native", None), ("native with FMA hidden", WITHOUT_FMA)):
        a = run(native, "presses", args.presses, env)
        power_presses, power_results, other = compare_presses(a, b, args.presses)
        bugs += other
        print(f"presses against {name}: {power_presses} presses differ only in a power result "
              f"({power_results} results, {100 * power_results / power_written(b):.3f} % of the "
              f"{power_written(b)} power results); {other} other differences")
        if env and power_presses:
            bugs += 1
    print(f"presses: {args.presses} presses, {sum(len(outcome(x)[1]) for x in b)} results written")
    return 1 if bugs else 0


if __name__ == "__main__":
    sys.exit(main())
