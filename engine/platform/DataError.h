#pragma once
#include <stdexcept>
#include <string>

namespace hs {

// A rejected data file: which file, where in it, and what is wrong.
class DataError : public std::runtime_error {
public:
  DataError(const std::string& file, const std::string& where, const std::string& what);
  const std::string file, where, problem;
};

}  // namespace hs
