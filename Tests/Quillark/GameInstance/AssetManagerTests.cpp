/*
 * Checks that the asset manager replaces the chunk and priority of always-cooked maps according to
 * their folder and passes other rules through, and that the project settings start with the
 * expected defaults. Rules are set through SetPrimaryAssetRules and read back through
 * GetPrimaryAssetRules, so the override is seen as a caller sees it.
 */
#include "CoreMinimal.h"
#include "CorvainAssetManager.h"
#include "CorvainProjectSettings.h"

#include <gtest/gtest.h>

TEST(CorvainAssetManagerTests, AlwaysCookedMapsGoToChunksByFolder)
{
	struct FCase
	{
		const TCHAR* Type;
		const TCHAR* Path;
		EPrimaryAssetCookRule CookRule;
		int32 ExpectedChunk;
		int32 ExpectedPriority;
	};
	// Type and folder are matched without regard to letter case, as "mAP" and "/game/maps/swamp"
	// show. In the overridden cases the priority is 100 minus the chunk: chunk 1 gives 99, chunk 2
	// gives 98 and chunk 0 gives 100.
	const FCase Cases[] = {
		{TEXT("Map"), TEXT("/Game/Maps/System/Boot"), EPrimaryAssetCookRule::AlwaysCook, 1, 99},
		{TEXT("Map"), TEXT("/Game/Maps/Ship/Bridge"), EPrimaryAssetCookRule::AlwaysCook, 1, 99},
		{TEXT("Map"), TEXT("/game/maps/swamp/swamp_01"), EPrimaryAssetCookRule::AlwaysCook, 1, 99},
		{TEXT("mAP"), TEXT("/Game/Maps/Global/Lobby"), EPrimaryAssetCookRule::AlwaysCook, 1, 99},
		{TEXT("Map"), TEXT("/Game/Maps/Citadel/Gate"), EPrimaryAssetCookRule::AlwaysCook, 2, 98},
		{TEXT("Map"), TEXT("/Game/Test/Sandbox"), EPrimaryAssetCookRule::AlwaysCook, 0, 100},
		// Other cook rules and other asset types keep the base rules.
		{TEXT("Map"), TEXT("/Game/Maps/Ship/Hangar"), EPrimaryAssetCookRule::DevelopmentAlwaysCook, 5, 7},
		{TEXT("Map"), TEXT("/Game/Maps/Ship/Old"), EPrimaryAssetCookRule::Unknown, 5, 7},
		{TEXT("Item"), TEXT("/Game/Maps/Ship/Prop"), EPrimaryAssetCookRule::AlwaysCook, 5, 7},
	};
	UCorvainAssetManager* Manager = NewObject<UCorvainAssetManager>();
	for (const FCase& Case : Cases)
	{
		const FPrimaryAssetId Id(FPrimaryAssetType(FName(Case.Type)), FName(Case.Path));
		FPrimaryAssetRules Base;
		// No folder case expects 5 or 7, so finding them again proves that the rules were left
		// alone.
		Base.ChunkId = 5;
		Base.Priority = 7;
		// The engine's default is true, so a false that survives shows that the override edits the
		// given rules and does not start from new ones.
		Base.bApplyRecursively = false;
		Base.CookRule = Case.CookRule;
		Manager->SetPrimaryAssetRules(Id, Base);

		const FPrimaryAssetRules Rules = Manager->GetPrimaryAssetRules(Id);
		EXPECT_EQ(Rules.ChunkId, Case.ExpectedChunk) << Case.Path;
		EXPECT_EQ(Rules.Priority, Case.ExpectedPriority) << Case.Path;
		EXPECT_EQ(Rules.CookRule, Case.CookRule) << Case.Path;
		EXPECT_FALSE(Rules.bApplyRecursively) << Case.Path;
	}
}

TEST(CorvainProjectSettingsTests, ANewSettingsObjectBootsNormallyIntoTheForest)
{
	// The values come from the class default object, the template that new objects of the class
	// start from.
	const UCorvainProjectSettings* Settings = GetDefault<UCorvainProjectSettings>();
	EXPECT_EQ(Settings->AutoBootMode, EProjectBootMode::Normal);
	EXPECT_EQ(Settings->BootMenuType, EBootMenuType::Normal);
	EXPECT_EQ(Settings->AutoBootBiome, EBiome::AlienForest);
	EXPECT_EQ(Settings->ChallengeForcedBiome, EBiome::NoBiome);
	EXPECT_EQ(static_cast<int32>(Settings->InputMode), 1);
	EXPECT_EQ(static_cast<int32>(Settings->IsApplicableToPC), 1);
	EXPECT_FALSE(Settings->bGodMode);
	EXPECT_TRUE(Settings->PlayerMetaModifiersToAutoAttach.IsEmpty());
}
