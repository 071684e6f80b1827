#pragma once

#include <utility>

// Gives a variable a value for the length of a scope. Scopes may nest.
template <typename T>
class ScopedValue {
 public:
  ScopedValue(T& variable, T value) : variable(variable), before(std::exchange(variable, value)) {}
  ~ScopedValue() { variable = before; }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& variable;
  T before;
};
