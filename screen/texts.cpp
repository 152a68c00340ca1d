#include "screen/texts.h"

int16_t ELAPSED_TIME() {
  return 0;
}

bool FIRST_DOWN() {
  return false;
}

std::string MESSAGE() {
  return MSG;
}
