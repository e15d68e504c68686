#include "puzzle/solver.h"

#include <algorithm>
#include <array>
#include <bit>

namespace plix {

namespace {

constexpr int PositionBits = ButtonCount;
constexpr ButtonMask AllButtons = (ButtonMask{1} << PositionBits) - 1;
constexpr std::size_t PositionCount = std::size_t{1} << PositionBits;

constexpr ButtonMask bit(int button) {
    return ButtonMask{1} << button;
}

// What a press of one button does to a position: the button goes in, then the `cleared` buttons
// come out, then the `switched` ones switch. A link named twice switches twice, so the switched set
// is built by exclusive or; that keeps it exact even for links the table never holds.
struct PressRule {
    ButtonMask cleared = 0;
    ButtonMask switched = 0;
};

using PressRules = std::array<PressRule, ButtonCount>;

constexpr int NeighbourLinks = 3;

PressRule pressRuleOf(const Puzzle& puzzle, int button) {
    PressRule rule;
    const auto& links = puzzle.buttonLink[button].l;
    const int used = linksUsed(puzzle.currentGame);
    for (int slot = 0; slot < used; ++slot) {
        const ButtonMask linked = isButton(links[slot]) ? bit(links[slot]) : 0;
        if (slot < NeighbourLinks) {
            rule.cleared |= linked;
        } else {
            rule.switched ^= linked;
        }
    }
    return rule;
}

PressRules pressRulesOf(const Puzzle& puzzle) {
    PressRules rules;
    for (int button = 0; button < ButtonCount; ++button) {
        rules[button] = pressRuleOf(puzzle, button);
    }
    return rules;
}

ButtonMask press(const PressRule& rule, ButtonMask position, int button) {
    return ((position | bit(button)) & ~rule.cleared) ^ rule.switched;
}

bool isGoal(ButtonMask position) {
    return std::popcount(position) == 1;
}

// One bit per position of the 24 buttons.
class PositionSet {
public:
    PositionSet() : words_(PositionCount / 64) {}
    bool contains(ButtonMask position) const {
        return (words_[position >> 6] >> (position & 63)) & 1;
    }
    // Adds the position; false when it was there already.
    bool insert(ButtonMask position) {
        std::uint64_t& word = words_[position >> 6];
        const std::uint64_t mask = std::uint64_t{1} << (position & 63);
        if (word & mask) {
            return false;
        }
        word |= mask;
        return true;
    }

private:
    std::vector<std::uint64_t> words_;
};

// Entries of the forward frontier carry the first press that reached them above the position bits.
constexpr int FirstPressShift = PositionBits;

ButtonMask positionOf(ButtonMask entry) {
    return entry & AllButtons;
}

int firstPressOf(ButtonMask entry) {
    return static_cast<int>(entry >> FirstPressShift);
}

// Breadth-first from both ends at once: forward from the position by presses, backward from the 24
// single-in positions by undoing presses, always growing the smaller frontier by one whole layer.
// The first layer that touches the other side's positions meets it at the shortest distance.
class MeetInTheMiddle {
public:
    explicit MeetInTheMiddle(const Puzzle& puzzle) : rules_(pressRulesOf(puzzle)) {}

    Solution run(ButtonMask start) {
        forward_.push_back(start);
        forwardSeen_.insert(start);
        for (int button = 0; button < ButtonCount; ++button) {
            backward_.push_back(bit(button));
            backwardSeen_.insert(bit(button));
        }
        while (!forward_.empty() && !backward_.empty()) {
            const int firstPress =
                forward_.size() <= backward_.size() ? growForward() : growBackward();
            if (firstPress >= 0) {
                return {forwardDepth_ + backwardDepth_, firstPress};
            }
        }
        return {};
    }

private:
    // Returns the first press of a meeting path, or -1 when the new layer meets nothing.
    int growForward() {
        next_.clear();
        for (ButtonMask entry : forward_) {
            const ButtonMask position = positionOf(entry);
            for (ButtonMask out = ~position & AllButtons; out != 0; out &= out - 1) {
                const int button = std::countr_zero(out);
                const ButtonMask reached = press(rules_[button], position, button);
                const int firstPress = forwardDepth_ == 0 ? button : firstPressOf(entry);
                if (backwardSeen_.contains(reached)) {
                    ++forwardDepth_;
                    return firstPress;
                }
                if (forwardSeen_.insert(reached)) {
                    next_.push_back(reached | static_cast<ButtonMask>(firstPress)
                                                  << FirstPressShift);
                }
            }
        }
        ++forwardDepth_;
        forward_.swap(next_);
        return -1;
    }

    // The positions a press of `button` turns into `position`: the button was out, the cleared
    // buttons held anything, every other button held what it holds after undoing the switches.
    template <class Visit> void forEachPredecessor(ButtonMask position, Visit&& visit) const {
        for (int button = 0; button < ButtonCount; ++button) {
            const PressRule& rule = rules_[button];
            const ButtonMask unswitched = position ^ rule.switched;
            const bool pushedIn = (unswitched & bit(button)) != 0 || (rule.cleared & bit(button));
            if (!pushedIn || (unswitched & rule.cleared) != 0) {
                continue;
            }
            const ButtonMask free = rule.cleared & ~bit(button);
            const ButtonMask fixed = unswitched & ~bit(button) & ~rule.cleared;
            ButtonMask subset = 0;
            do {
                visit(fixed | subset, button);
                subset = (subset - free) & free;
            } while (subset != 0);
        }
    }

    int growBackward() {
        next_.clear();
        int firstPress = -1;
        for (ButtonMask position : backward_) {
            forEachPredecessor(position, [&](ButtonMask previous, int button) {
                if (firstPress >= 0) {
                    return;
                }
                if (forwardSeen_.contains(previous)) {
                    firstPress = forwardDepth_ == 0 ? button : firstPressInFrontier(previous);
                } else if (backwardSeen_.insert(previous)) {
                    next_.push_back(previous);
                }
            });
            if (firstPress >= 0) {
                break;
            }
        }
        ++backwardDepth_;
        backward_.swap(next_);
        return firstPress;
    }

    // A meeting position is always in the newest forward layer: an older one would have met
    // earlier.
    int firstPressInFrontier(ButtonMask position) const {
        const auto found = std::find_if(forward_.begin(), forward_.end(), [&](ButtonMask entry) {
            return positionOf(entry) == position;
        });
        return found == forward_.end() ? -1 : firstPressOf(*found);
    }

    PressRules rules_;
    PositionSet forwardSeen_;
    PositionSet backwardSeen_;
    std::vector<ButtonMask> forward_;
    std::vector<ButtonMask> backward_;
    std::vector<ButtonMask> next_;
    int forwardDepth_ = 0;
    int backwardDepth_ = 0;
};

} // namespace

ButtonMask buttonMaskOf(const Puzzle& puzzle) {
    ButtonMask mask = 0;
    for (int button = 0; button < ButtonCount; ++button) {
        if (puzzle.buttonState[button] != 0) {
            mask |= bit(button);
        }
    }
    return mask;
}

ButtonMask pressedMask(const Puzzle& puzzle, ButtonMask position, int button) {
    if (!isButton(button) || (position & bit(button)) != 0) {
        return position;
    }
    return press(pressRuleOf(puzzle, button), position, button);
}

Solution solve(const Puzzle& puzzle, ButtonMask position) {
    position &= AllButtons;
    if (isGoal(position)) {
        return {0, -1};
    }
    return MeetInTheMiddle(puzzle).run(position);
}

std::vector<int> shortestPresses(const Puzzle& puzzle, ButtonMask position) {
    std::vector<int> presses;
    for (Solution step = solve(puzzle, position); step.firstPress >= 0;
         step = solve(puzzle, position)) {
        presses.push_back(step.firstPress);
        position = pressedMask(puzzle, position, step.firstPress);
    }
    return presses;
}

} // namespace plix
