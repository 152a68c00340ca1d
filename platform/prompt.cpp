#include "platform/prompt.h"

namespace pf {

namespace {

Prompt current;
uint64_t count = 0;

}  // namespace

void set_prompt(const Prompt& prompt) {
  current = prompt;
  ++count;
}

const Prompt& prompt() { return current; }

uint64_t prompts_set() { return count; }

}  // namespace pf
