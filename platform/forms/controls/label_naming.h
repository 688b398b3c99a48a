#pragma once
// How a label names the control it stands before, for accessibility tools
// and the testing tools that find a field by its label: the control is
// labelled by the label and takes its name from the label's caption.
#include <string>
#include <vector>

class QString;

namespace forms {

class Control;
class ControlHost;
class Label;

namespace detail {

// The host's controls that have a tab position, in tab order.
std::vector<Control*> TabOrder(ControlHost& host);

// The control `label` names: the next control after it in tab order that can
// take the focus (the one its access key focuses while that control is
// enabled and shown), when that control shows no caption of its own (a text
// box or a list, not a button), sits in the same container and no other
// label comes between them. Null otherwise.
Control* NamedControl(const Label& label);

// Ties the label's widget to NamedControl() as the tab order and the
// caption are now.
void LinkNamedControl(Label& label);

// A caption as shown: "&" marks an access key and is not shown ("&&" is one "&").
QString ShownCaption(const std::string& caption);

}  // namespace detail

}  // namespace forms
