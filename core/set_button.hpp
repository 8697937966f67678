#pragma once
// Gives the button on its object hover and pressed sprites named after the object:
// "Btn_Play_Normal" takes "Btn_Play_Hover" and "Btn_Play_Pressed" from the button sprites.
#include "engine/core/component.hpp"

class SetButton : public engine::Component {
public:
    void OnBegin() override;
};
