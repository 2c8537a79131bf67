#pragma once
// Anything whose opacity an animation can fade: world visuals and UI graphics alike.
namespace platform {

class Tinted {
public:
    virtual ~Tinted() = default;
    virtual float Opacity() const = 0;
    virtual void SetOpacity(float alpha) = 0;
};

}  // namespace platform
