#pragma once
// The shared screen parts every scene reaches, built once in the first scene
// and kept across loads: the two dialogs ("Dialogs": "SingleDialog" with
// "Ok", "TwoMenuDialog" with "No" on the left and "Yes" on the right, each
// with its own dim guard pane), the notice pill at the top ("Notice") and the
// loading overlay with its spinning ring ("Loading"). Built again in a later
// scene, the copies remove themselves and the first ones stay in charge.
namespace platform {
class Scene;
}

namespace GenericUIParts {

void BuildSharedUi(platform::Scene& scene);

}  // namespace GenericUIParts
