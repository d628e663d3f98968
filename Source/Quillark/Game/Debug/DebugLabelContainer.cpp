/*
 * Handles the label frame's two script events natively, one placing its content and the other
 * toggling its visibility.
 */
#include "Game/Debug/DebugLabelContainer.h"

#include "Components/Border.h"
#include "UI/HUDLabelWidget.h"

void UDebugLabelContainer::InstallContentLogic()
{
	StaticClass()->SetScriptOverride(TEXT("NotifyContentWidgetChanged"), [](UObject* Self, void*) {
		UDebugLabelContainer* Frame = static_cast<UDebugLabelContainer*>(Self);
		if (IsValid(Frame->ContentBorder))
		{
			Frame->ContentBorder->SetContent(Frame->GetContentWidget());
		}
	});
	StaticClass()->SetScriptOverride(TEXT("VisibilityEffectChanged"), [](UObject* Self, void* Params) {
		// Opacity hides the frame without taking it out of the layout, so its size and place stay.
		static_cast<UDebugLabelContainer*>(Self)->SetRenderOpacity(*static_cast<bool*>(Params) ? 1.f : 0.f);
	});
}
