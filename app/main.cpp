#include "engine/core/Engine.h"

int main() {
  cs::Engine engine;
  engine.Step();
  return 0;
}
