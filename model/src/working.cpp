#include "model/working.h"

#include "model/calculators.h"

#include <algorithm>
#include <cmath>

namespace kvamel::model {

namespace {

using calc::operation;
using calc::term;

constexpr int sum_rank = 1, product_rank = 2, power_rank = 3;

int rank(operation op) {
    switch (op) {
    case operation::add:
    case operation::subtract: return sum_rank;
    case operation::multiply:
    case operation::divide: return product_rank;
    case operation::power: return power_rank;
    case operation::read_field: break;
    }
    return 0;
}

std::string superscript(long long n) {
    static constexpr const char* digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text;
    for (const char c : std::to_string(n)) text += digits[c - '0'];
    return text;
}

// The small whole exponents the formulas write are drawn as superscripts.
bool small_whole(calc::Number v) { return v >= 0 && v <= 99 && std::trunc(v) == v; }

bool starts_negative(const std::string& n) { return n.rfind("−", 0) == 0; }

std::string bracketed(const std::string& s) { return "(" + s + ")"; }

// Writes one formula's expression, in letters or with values.
class writer {
public:
    writer(const calc::calculation& c, const calc::evaluation& e) : c_(c), f_(*e.of), e_(e) {
        const std::size_t n = f_.terms.size();
        // Operands always come before their operation, so one pass sees
        // every chain grow from its start.
        chain_.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const term& t = f_.terms[i];
            if (t.what != term::kind::operation || t.op != operation::multiply) continue;
            const term& r = at(t.right);
            if (r.what != term::kind::field) continue;
            const term& l = at(t.left);
            int below = 0;
            if (l.what == term::kind::field && l.field == r.field) below = 1;
            if (chain_[std::size_t(t.left)] > 0 && chain_field(t.left) == r.field) below = chain_[std::size_t(t.left)];
            chain_[i] = below > 0 ? below + 1 : 0;
        }
        height_.assign(n, 0);
        sum_height(f_.root);
        shown_.assign(n, false);
    }

    const term& at(int i) const { return f_.terms[std::size_t(i)]; }
    int root() const { return f_.root; }
    std::size_t size() const { return f_.terms.size(); }
    int height(int i) const { return height_[std::size_t(i)]; }
    calc::Number value(int i) const { return e_.values[std::size_t(i)]; }

    // An operation written out; a product chain x · x · … · x below the root
    // reads as the power it makes, xᵏ, and stands for its value.
    bool is_operation(int i) const { return at(i).what == term::kind::operation && !is_chain(i); }
    bool is_chain(int i) const { return i != f_.root && chain_[std::size_t(i)] > 1; }

    std::string letters() {
        numbers_ = false;
        shown_.assign(size(), false);
        return write(f_.root, true);
    }
    // Every term marked stands as its value.
    std::string values(const std::vector<char>& shown) {
        numbers_ = true;
        shown_ = shown;
        return write(f_.root, true);
    }
    // One operation with its operands' values.
    std::string operation_alone(int i) {
        numbers_ = true;
        shown_.assign(size(), false);
        shown_[std::size_t(at(i).left)] = shown_[std::size_t(at(i).right)] = true;
        return write(i, true, true);
    }

    // Whether the evaluation reached every value that the expression with
    // these terms shown needs.
    bool computed(const std::vector<char>& shown, int i) const {
        const term& t = at(i);
        // The fields are read before any result.
        if (t.what != term::kind::operation) return true;
        if (shown[std::size_t(i)] || !is_operation(i)) return e_.computed[std::size_t(i)];
        return computed(shown, t.left) && computed(shown, t.right);
    }

private:
    std::size_t chain_field(int i) const {
        while (at(i).what == term::kind::operation) i = at(i).left;
        return at(i).field;
    }

    // How deep the sums lie: 0 for a term without a sum in it, one more for
    // each bracket of a sum around a sum.
    int sum_height(int i) {
        const term& t = at(i);
        if (!is_operation(i)) return height_[std::size_t(i)] = 0;
        const int l = sum_height(t.left), r = sum_height(t.right);
        if (rank(t.op) != sum_rank) return height_[std::size_t(i)] = std::max(l, r);
        const bool same_sum = is_operation(t.left) && rank(at(t.left).op) == sum_rank;
        return height_[std::size_t(i)] = std::max(same_sum ? l : l + 1, r + 1);
    }

    bool stands_alone(int i) const { return !is_operation(i) || (numbers_ && shown_[std::size_t(i)]); }

    std::string symbol(int i) const {
        if (is_chain(i)) return std::string(c_.symbols[chain_field(i)]) + superscript(chain_[std::size_t(i)]);
        return c_.symbols[at(i).field];
    }

    // A negative number in brackets unless it opens the expression or a
    // bracket; a base in brackets when negative or in the E form.
    static std::string number(calc::Number v, bool at_start, bool base) {
        const std::string n = message_number(v);
        if ((starts_negative(n) && (!at_start || base)) || (base && n.find('E') != std::string::npos))
            return bracketed(n);
        return n;
    }

    std::string atom(int i, bool at_start, bool base) const {
        const term& t = at(i);
        if (t.what == term::kind::constant) return number(t.constant, at_start, base);
        if (!numbers_) return symbol(i);
        return number(t.what == term::kind::field ? e_.fields[t.field] : value(i), at_start, base);
    }

    // The letter a term can stand beside another by: a one-letter field or
    // its power; 0 where it has none.
    char letter(int i) const {
        const term& t = at(i);
        if (t.what == term::kind::field) {
            const std::string_view s = c_.symbols[t.field];
            return s.size() == 1 ? s[0] : 0;
        }
        if (is_operation(i) && t.op == operation::power && at(t.right).what == term::kind::constant &&
            small_whole(at(t.right).constant))
            return letter(t.left);
        return 0;
    }

    // «2ab», «3a²b»: a constant or letters, then another letter.
    bool side_by_side(int i) const {
        const term& t = at(i);
        if (numbers_ || !is_operation(i) || t.op != operation::multiply) return false;
        const char right = letter(t.right);
        if (right == 0) return false;
        if (at(t.left).what == term::kind::constant) return true;
        if (side_by_side(t.left)) return letter(at(t.left).right) != right;
        const char left = letter(t.left);
        return left != 0 && left != right;
    }

    // `whole`: written as an operation even where it would stand as a value.
    std::string write(int i, bool at_start, bool whole = false) {
        const term& t = at(i);
        if (!whole && stands_alone(i)) return atom(i, at_start, false);
        const bool left_op = !stands_alone(t.left), right_op = !stands_alone(t.right);
        if (t.op == operation::power) {
            const std::string base = left_op ? bracketed(write(t.left, true)) : atom(t.left, at_start, true);
            const term& q = at(t.right);
            if (q.what == term::kind::constant && small_whole(q.constant))
                return base + superscript(static_cast<long long>(q.constant));
            std::string exponent = right_op ? bracketed(write(t.right, true)) : atom(t.right, true, false);
            if (!right_op && (starts_negative(exponent) || exponent.find('E') != std::string::npos))
                exponent = bracketed(exponent);
            return base + "^" + exponent;
        }
        // The brackets as computed: a sum in a product, and any right operand
        // of the same rank, which the left-to-right reading would regroup.
        const int r = rank(t.op);
        const bool bracket_left = left_op && rank(at(t.left).op) < r;
        const bool bracket_right = right_op && rank(at(t.right).op) <= r;
        const std::string left = bracket_left ? bracketed(write(t.left, true)) : write(t.left, at_start);
        const std::string right = bracket_right ? bracketed(write(t.right, true)) : write(t.right, false);
        if (side_by_side(i)) return left + right;
        switch (t.op) {
        case operation::add: return left + " + " + right;
        case operation::subtract: return left + " − " + right;
        case operation::multiply: return left + " · " + right;
        case operation::divide: return left + " / " + right;
        default: break;
        }
        return left;
    }

    const calc::calculation& c_;
    const calc::formula& f_;
    const calc::evaluation& e_;
    std::vector<int> chain_;  // the factors of a product chain of one field
    std::vector<int> height_;
    std::vector<char> shown_;  // bytes, as the evaluation's marks: less code than vector<bool>
    bool numbers_ = false;
};

// The root's own operands: the terms of a sum and the factors of a product,
// read along the left; a quotient and a power have their two.
void mark_root_operands(const writer& w, std::vector<char>& shown) {
    const int root = w.root();
    const operation op = w.at(root).op;
    const bool chains = op != operation::divide && op != operation::power;
    int i = root;
    while (true) {
        const term& t = w.at(i);
        shown[std::size_t(t.right)] = true;
        const int left = t.left;
        if (chains && w.is_operation(left) && rank(w.at(left).op) == rank(op) && w.at(left).op != operation::divide) {
            i = left;
            continue;
        }
        shown[std::size_t(left)] = true;
        break;
    }
}

}  // namespace

std::string fault_words(calc::fault_kind kind, calc::operation op) {
    switch (kind) {
    case calc::fault_kind::overflow: return "больше " + limit_text() + " по модулю";
    case calc::fault_kind::division_by_zero:
        if (op == calc::operation::power) return "не определено: " + std::string(zero_to_a_negative_power);
        return "деление на ноль";
    case calc::fault_kind::undefined_power: return "не определено: " + std::string(negative_to_a_fraction);
    }
    return {};
}

std::vector<std::string> working_lines(const calc::calculation& calculation, const calc::evaluation& evaluation,
                                       std::optional<calc::fault_kind> fault) {
    std::vector<std::string> lines;
    if (evaluation.of == nullptr) return lines;
    writer w(calculation, evaluation);
    lines.push_back(std::string(evaluation.of->name) + " = " + w.letters());

    // Each stage as far as the evaluation reached; a stage it did not
    // reach ends the working at the operation that faulted.
    const auto stage = [&](const std::vector<char>& shown) {
        if (!w.computed(shown, w.root())) return false;
        std::string line = "= " + w.values(shown);
        if (line != lines.back()) lines.push_back(std::move(line));
        return true;
    };
    const auto end = [&] {
        if (evaluation.faulted < 0 || !fault) return lines;
        const std::string faulted = w.operation_alone(evaluation.faulted);
        const std::string words = ": " + fault_words(*fault, w.at(evaluation.faulted).op);
        // «= 0 / 0» and then «0 / 0: деление на ноль» say it twice.
        if (lines.back() == "= " + faulted)
            lines.back() += words;
        else
            lines.push_back(faulted + words);
        return lines;
    };

    std::vector<char> shown(w.size(), false);
    if (!stage(shown)) return end();
    // Rounds by the brackets: every term up to a depth of sums as a value.
    for (int round = 1; round < w.height(w.root()); ++round) {
        for (std::size_t i = 0; i < w.size(); ++i)
            shown[i] = int(i) != w.root() && w.is_operation(int(i)) && w.height(int(i)) <= round;
        if (!stage(shown)) return end();
    }
    // The root's operands, then the root.
    if (w.is_operation(w.root())) {
        std::vector<char> operands(w.size(), false);
        mark_root_operands(w, operands);
        if (!stage(operands)) return end();
    }
    std::vector<char> all(w.size(), false);
    all[std::size_t(w.root())] = true;
    if (!stage(all)) return end();
    return lines;
}

}  // namespace kvamel::model
