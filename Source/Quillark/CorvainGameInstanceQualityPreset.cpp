// The game instance's recommended quality preset, applied on a first start.
#include "CorvainGameInstance.h"

#include "CapabilityDetectBPLib.h"
#include "CorvainAnalytics.h"
#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "GameFramework/GameUserSettings.h"

// The quality preset that suits the machine, offered as the save game's default and, while the
// player has not chosen one, applied as the preset in use.

void UCorvainGameInstance::ApplyRecommendedQualityPreset(bool bConsumeRecommendation)
{
	if (!IsValid(SaveGame))
	{
		return;
	}
	const EQualityPreset Detected = UCapabilityDetectBPLib::GetOptimalQualityPreset();
	const UGameUserSettings* Settings = GEngine ? GEngine->GetGameUserSettings() : nullptr;
	const EScreenOptimisation Optimisation = Settings ? Settings->RecommendedScreenOptimisation : EScreenOptimisation::None;
	const float ResolutionScale = Settings ? Settings->RecommendedResolutionScale : 100.0f;
	SaveGame->DefaultQualityPreset = Detected;
	SaveGame->DefaultScreenOptimisation = Optimisation;
	SaveGame->DefaultResolutionScale = ResolutionScale;
	if (SaveGame->RecommendQualityPreset)
	{
		SaveGame->QualityPreset = Detected;
		if (Optimisation != EScreenOptimisation::None)
		{
			SaveGame->ScreenOptimisation = Optimisation;
		}
		if (Optimisation == EScreenOptimisation::ResolutionScaling)
		{
			SaveGame->ResolutionQualityNormalized = ResolutionScale * 0.01f;
		}
		if (bConsumeRecommendation)
		{
			SaveGame->RecommendQualityPreset = false;
		}
		SendAnalyticsEvent(TEXT("quality_preset_recommendation"));
	}
	SaveGame->MarkAsDirty(ESavePriority::High);
}
