#pragma once
// Base of the saved records (gate data, mesh zone data).
namespace Configuration {

class Data {
public:
    virtual ~Data() = default;

protected:
    Data() = default;
    Data(const Data&) = default;
    Data& operator=(const Data&) = default;
};

}  // namespace Configuration
