/*
 * Drives the quality recommendation through repeated calls on one save, with the recommended
 * settings and video memory chosen by the test. While the recommendation flag is set, a call
 * overwrites both the defaults and the player's values. Once a call with true has cleared it,
 * later calls renew the defaults only. An event counter and a listener for dirty notices record
 * what each step reports.
 */
#include "GameInstanceTestFixture.h"

#include "Engine/GameEngine.h"
#include "GameFramework/GameUserSettings.h"
#include "RHI/DynamicRHI.h"

#include <gtest/gtest.h>

TEST_F(FGameInstanceTest, TheDetectedPresetIsAppliedUntilTheRecommendationIsConsumed)
{
	StartInstance();
	UCorvainSaveGame* Save = Instance->SaveGame;
	EXPECT_FALSE(Save->RecommendQualityPreset) << "the start consumed the recommendation";
	EXPECT_EQ(Save->QualityPreset, Save->DefaultQualityPreset) << "after applying it";
	// Starting the instance has already logged events, so later counts are compared with this one.
	const int32 StartEvents = Analytics->FindEvents(TEXT("quality_preset_recommendation")).Num();
	EXPECT_EQ(StartEvents, 2) << "Init and the start";
	Save->RecommendQualityPreset = true;
	UGameUserSettings* Settings = GEngine->GetGameUserSettings();
	Settings->RecommendedScreenOptimisation = EScreenOptimisation::ResolutionScaling;
	Settings->RecommendedResolutionScale = 75.0f;
	// The cast comes before the shift because 12 << 30 does not fit into 32 bits.
	GDynamicRHI->SetTextureMemoryStatsForTesting({int64(12) << 30, 0});
	Save->QualityPreset = EQualityPreset::Custom;
	UTestNotificationCounter* Dirty = NewObject<UTestNotificationCounter>(Instance);
	Save->OnSaveGameDirty.AddDynamic(Dirty, &UTestNotificationCounter::OnDirty);

	Instance->ApplyRecommendedQualityPreset(false);
	const EQualityPreset Detected = Save->DefaultQualityPreset;
	EXPECT_EQ(Save->QualityPreset, Detected);
	EXPECT_EQ(Save->DefaultScreenOptimisation, EScreenOptimisation::ResolutionScaling);
	EXPECT_EQ(Save->ScreenOptimisation, EScreenOptimisation::ResolutionScaling);
	// The scale is a percentage in the settings and a fraction in the save: 75 becomes 0.75.
	EXPECT_FLOAT_EQ(Save->ResolutionQualityNormalized, 0.75f);
	EXPECT_TRUE(Save->RecommendQualityPreset);
	Instance->ApplyRecommendedQualityPreset(true);
	EXPECT_FALSE(Save->RecommendQualityPreset);
	EXPECT_EQ(Analytics->FindEvents(TEXT("quality_preset_recommendation")).Num(), StartEvents + 2);

	// From now on the player's own choice stays; only the defaults follow the machine.
	Save->QualityPreset = EQualityPreset::Custom;
	Save->ResolutionQualityNormalized = 0.9f;
	Settings->RecommendedResolutionScale = 50.0f;
	GDynamicRHI->SetTextureMemoryStatsForTesting({int64(1) << 30, 0});
	Instance->ApplyRecommendedQualityPreset(true);
	EXPECT_NE(Save->DefaultQualityPreset, Detected) << "detected again on the smaller card";
	EXPECT_FLOAT_EQ(Save->DefaultResolutionScale, 50.0f);
	EXPECT_EQ(Save->QualityPreset, EQualityPreset::Custom);
	EXPECT_FLOAT_EQ(Save->ResolutionQualityNormalized, 0.9f);
	EXPECT_EQ(Analytics->FindEvents(TEXT("quality_preset_recommendation")).Num(), StartEvents + 2) << "no event without a recommendation";
	EXPECT_EQ(Dirty->DirtyPriorities, (TArray<uint8>{3, 3, 3}));
	// The graphics device object is global, so the faked memory figures would otherwise reach
	// later tests.
	GDynamicRHI->ResetForTesting();
}
