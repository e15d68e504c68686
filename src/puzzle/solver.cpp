#include "puzzle/solver.h"

#include <algorithm>
#include <array>
#include <bit>

namespace plix {

namespace {

constexpr int PositionBits = ButtonCount;
constexpr ButtonMask AllButtons = (ButtonMask{1} << PositionBits) - 1;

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

// Frontier entries and seen positions carry flags above the position bits.
ButtonMask positionOf(ButtonMask entry) {
    return entry & AllButtons;
}

// Which searches have reached which positions, in one open-addressed table that grows with the
// search: most searches meet after a few thousand positions, so a set sized for all 2^24 positions
// would cost more to clear and fault in than the search itself.
class SeenPositions {
public:
    static constexpr ButtonMask Forward = ButtonMask{1} << PositionBits;
    static constexpr ButtonMask Backward = Forward << 1;

    // Starts empty in the given slots, which keep their size from the last search.
    explicit SeenPositions(std::vector<ButtonMask>& slots) : slots_(slots) {
        if (slots_.empty()) {
            slots_.resize(InitialSlots);
        } else {
            std::fill(slots_.begin(), slots_.end(), 0);
        }
    }

    // Marks the position as reached by `side` (Forward or Backward); returns the sides that had
    // reached it before.
    ButtonMask mark(ButtonMask position, ButtonMask side) {
        if (2 * (used_ + 1) > slots_.size()) {
            grow();
        }
        ButtonMask& slot = slots_[find(position)];
        const ButtonMask before = slot & (Forward | Backward);
        if (before == 0) {
            ++used_;
        }
        slot = position | before | side;
        return before;
    }

private:
    static constexpr std::size_t InitialSlots = std::size_t{1} << 12;

    // The slot holding the position, or the empty one where it belongs. An empty slot is 0: every
    // filled one has a side's flag set.
    std::size_t find(ButtonMask position) const {
        const std::size_t last = slots_.size() - 1;
        std::size_t at = ((position * std::uint64_t{0x9E3779B97F4A7C15}) >> 32) & last;
        while (slots_[at] != 0 && positionOf(slots_[at]) != position) {
            at = (at + 1) & last;
        }
        return at;
    }

    void grow() {
        std::vector<ButtonMask> old(slots_.size() * 2);
        old.swap(slots_);
        for (ButtonMask entry : old) {
            if (entry != 0) {
                slots_[find(positionOf(entry))] = entry;
            }
        }
    }

    std::vector<ButtonMask>& slots_;
    std::size_t used_ = 0;
};

// Entries of the forward frontier carry the first press that reached them.
constexpr int FirstPressShift = PositionBits;

int firstPressOf(ButtonMask entry) {
    return static_cast<int>(entry >> FirstPressShift);
}

// Breadth-first from both ends at once: forward from the position by presses, backward from the 24
// single-in positions by undoing presses, growing one whole layer at a time on the side that looks
// cheaper to grow. The first layer that touches the other side's positions meets it at the
// shortest distance.
class MeetInTheMiddle {
public:
    MeetInTheMiddle(const Puzzle& puzzle, Solver::Buffers& buffers)
        : rules_(pressRulesOf(puzzle)), seen_(buffers.seen), forward_(buffers.forward),
          backward_(buffers.backward), next_(buffers.next) {
        forward_.clear();
        backward_.clear();
    }

    Solution run(ButtonMask start) {
        forward_.push_back(start);
        seen_.mark(start, SeenPositions::Forward);
        forwardBranching_ = std::popcount(~start & AllButtons);
        for (int button = 0; button < ButtonCount; ++button) {
            backward_.push_back(bit(button));
            seen_.mark(bit(button), SeenPositions::Backward);
        }
        while (!forward_.empty() && !backward_.empty()) {
            const int firstPress =
                forward_.size() * forwardBranching_ <= backward_.size() * backwardBranching_
                    ? growForward()
                    : growBackward();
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
        std::size_t tried = 0;
        for (ButtonMask entry : forward_) {
            const ButtonMask position = positionOf(entry);
            for (ButtonMask out = ~position & AllButtons; out != 0; out &= out - 1) {
                ++tried;
                const int button = std::countr_zero(out);
                const ButtonMask reached = press(rules_[button], position, button);
                const int firstPress = forwardDepth_ == 0 ? button : firstPressOf(entry);
                const ButtonMask before = seen_.mark(reached, SeenPositions::Forward);
                if (before & SeenPositions::Backward) {
                    ++forwardDepth_;
                    return firstPress;
                }
                if (before == 0) {
                    next_.push_back(reached | static_cast<ButtonMask>(firstPress)
                                                  << FirstPressShift);
                }
            }
        }
        ++forwardDepth_;
        forwardBranching_ = branching(tried, forward_.size());
        forward_.swap(next_);
        return -1;
    }

    // The positions a press of `button` turns into `position`: the button was out, the cleared
    // buttons held anything, every other button held what it holds after undoing the switches.
    template <class Visit> void forEachPredecessor(ButtonMask position, Visit&& visit) const {
        for (int button = 0; button < ButtonCount; ++button) {
            const PressRule& rule = rules_[button];
            const ButtonMask unswitched = position ^ rule.switched;
            // After the press the button is in (unless it clears itself) and the cleared ones out.
            const ButtonMask endsIn = bit(button) & ~rule.cleared;
            if ((unswitched & endsIn) != endsIn || (unswitched & rule.cleared) != 0) {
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
        std::size_t tried = 0;
        int firstPress = -1;
        for (ButtonMask position : backward_) {
            forEachPredecessor(position, [&](ButtonMask previous, int button) {
                if (firstPress >= 0) {
                    return;
                }
                ++tried;
                const ButtonMask before = seen_.mark(previous, SeenPositions::Backward);
                if (before & SeenPositions::Forward) {
                    firstPress = forwardDepth_ == 0 ? button : firstPressInFrontier(previous);
                } else if (before == 0) {
                    next_.push_back(previous);
                }
            });
            if (firstPress >= 0) {
                break;
            }
        }
        ++backwardDepth_;
        backwardBranching_ = branching(tried, backward_.size());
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

    static double branching(std::size_t tried, std::size_t grown) {
        return static_cast<double>(tried) / static_cast<double>(std::max<std::size_t>(grown, 1));
    }

    PressRules rules_;
    // Moves tried per position when each side last grew, which predicts the cost of growing it
    // again. The first forward layer tries every button that is out; a single-in position is
    // mostly reached only by pressing its one button, from up to eight positions.
    double forwardBranching_ = 0;
    double backwardBranching_ = 8;
    SeenPositions seen_;
    std::vector<ButtonMask>& forward_;
    std::vector<ButtonMask>& backward_;
    std::vector<ButtonMask>& next_;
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
    return Solver().solve(puzzle, position);
}

Solution Solver::solve(const Puzzle& puzzle, ButtonMask position) {
    position &= AllButtons;
    if (isGoal(position)) {
        return {0, -1};
    }
    return MeetInTheMiddle(puzzle, buffers_).run(position);
}

std::vector<int> shortestPresses(const Puzzle& puzzle, ButtonMask position) {
    Solver solver;
    std::vector<int> presses;
    for (Solution step = solver.solve(puzzle, position); step.firstPress >= 0;
         step = solver.solve(puzzle, position)) {
        presses.push_back(step.firstPress);
        position = pressedMask(puzzle, position, step.firstPress);
    }
    return presses;
}

} // namespace plix
