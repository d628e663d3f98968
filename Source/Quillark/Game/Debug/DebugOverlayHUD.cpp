/*
 * Reads the skip event's raw parameters through a matching struct and passes on the two values the
 * prompt needs.
 */
#include "Game/Debug/DebugOverlayHUD.h"

#include "Components/TextBlock.h"

namespace
{
	// The event's parameters, as the reflected call lays them out.
	struct FSkipStateParams
	{
		// Order and types must match the event's parameters: the bools take bytes 0 and 1, the
		// floats start at 4 and 8.
		bool bActive;
		bool bTriggered;
		float Percent;
		float Opacity;
	};
}

void UDebugOverlayHUD::InstallContentLogic()
{
	StaticClass()->SetScriptOverride(TEXT("UpdateSkipState"), [](UObject* Self, void* Params) {
		const FSkipStateParams& State = *static_cast<const FSkipStateParams*>(Params);
		static_cast<UDebugOverlayHUD*>(Self)->ShowSkipState(State.Percent, State.Opacity);
	});
}

void UDebugOverlayHUD::ShowSkipState(float Percent, float Opacity)
{
	if (!IsValid(SkipPrompt))
	{
		return;
	}
	// A Percent of 0.756 reads as 76%; the doubled sign prints one.
	SkipPrompt->SetText(FText::FromString(FString::Printf(TEXT("Hold to skip %d%%"), FMath::RoundToInt(Percent * 100.f))));
	SkipPrompt->SetRenderOpacity(Opacity);
}
