#include "Engine/World.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelectorBase.h"
#include "UObject/StrongObjectPtr.h"
#include "World/GameWorldTest.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
	FLevelDressing Dressing(const TCHAR* Name, EDressingType Type = EDressingType::SingleVariation, float Weight = 1.f)
	{
		FLevelDressing Made(Name);
		Made.DressingType = Type;
		Made.OccurrenceWeight = Weight;
		return Made;
	}

	/*
	 * One room of a map whose description carries a selector template with the dressings a test
	 * gives; the room's streaming actor owns the selector made from it.
	 */
	class FSublevelSelectorTest : public FGameWorldTest
	{
	protected:
		ULevelGenRoomSublevelSelectorBase* MakeSelector(const TArray<FLevelDressing>& Dressings, const TArray<FString>& Sublevels = {})
		{
			Map.Reset(NewObject<ULevelGenMap>());
			ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Map.Get());
			Info->RoomName = TEXT("Room");
			Info->StreamInfo.StreamName = TEXT("/Game/Rooms/Room_Main");
			for (const FString& Sublevel : Sublevels)
			{
				Info->SubLevelInfos.AddDefaulted_GetRef().StreamName = TEXT("/Game/Rooms/") + Sublevel;
			}
			ULevelGenRoomSublevelSelectorBase* Template = NewObject<ULevelGenRoomSublevelSelectorBase>(Info);
			Template->SublevelDressings = Dressings;
			Info->LevelSelector = Template;
			Map->Rooms.AddDefaulted_GetRef().Room = Info;
			ALevelGenRoomStreamingActor* Room = ALevelGenRoomStreamingActor::Spawn(Host, FTransform::Identity, Map.Get(), nullptr, 0, 0, false, false, false, nullptr);
			return Room != nullptr ? Cast<ULevelGenRoomSublevelSelectorBase>(Room->GetSelector()) : nullptr;
		}

		// The single variation each of Loads preparations leaves chosen.
		static TArray<FString> Choices(ULevelGenRoomSublevelSelectorBase* Selector, int32 Loads)
		{
			TArray<FString> Chosen;
			for (int32 Load = 0; Load < Loads; ++Load)
			{
				Selector->PrepareForLevelLoads();
				Chosen.Add(Selector->SelectedSingleVariationSublevelDressing.LevelName);
			}
			return Chosen;
		}

		TStrongObjectPtr<ULevelGenMap> Map;
	};
}

// The chance of a choice, and weights too small to give a dressing a single copy in the draw.
TEST_F(FSublevelSelectorTest, TheChanceAndTheWeightsDecideWhetherAndWhatIsChosen)
{
	struct FCase
	{
		float Chance;
		float WeightA;
		float WeightB;
		// Every load chose (true) or none did (false); the names the choices may take.
		bool bChooses;
		TArray<FString> Allowed;
	};
	const FCase Cases[] = {
		{100.f, 1.f, 1.f, true, {TEXT("A"), TEXT("B")}},
		{0.f, 1.f, 1.f, false, {}},
		{100.f, 0.004f, 1.f, true, {TEXT("B")}},
		{100.f, 0.004f, 0.004f, false, {}},
	};
	for (const FCase& Case : Cases)
	{
		std::srand(7);
		ULevelGenRoomSublevelSelectorBase* Selector = MakeSelector({Dressing(TEXT("A"), EDressingType::SingleVariation, Case.WeightA), Dressing(TEXT("B"), EDressingType::SingleVariation, Case.WeightB)});
		ASSERT_NE(Selector, nullptr);
		Selector->DressingSelectionMethod = EDressingSelectionMethod::EveryRoomLoad;
		Selector->DressingSelectionChance = Case.Chance;
		for (const FString& Chosen : Choices(Selector, 40))
		{
			EXPECT_EQ(!Chosen.IsEmpty(), Case.bChooses) << Case.Chance << " " << Case.WeightA << " " << Case.WeightB;
			EXPECT_TRUE(Chosen.IsEmpty() || Case.Allowed.Contains(Chosen)) << TCHAR_TO_UTF8(*Chosen);
		}
	}
}

// Never the same variation twice in a row: three loads give three dressings, and when all are
// used the list starts over with the last one still marked.
TEST_F(FSublevelSelectorTest, EveryLoadTakesADifferentVariation)
{
	for (const int32 Seed : {1, 2, 3, 4, 5})
	{
		std::srand(Seed);
		ULevelGenRoomSublevelSelectorBase* Selector = MakeSelector({Dressing(TEXT("A")), Dressing(TEXT("B")), Dressing(TEXT("C"))});
		Selector->DressingSelectionMethod = EDressingSelectionMethod::EveryRoomLoad;
		Selector->bDifferentRoomEachLoad = true;
		const TArray<FString> Chosen = Choices(Selector, 6);
		EXPECT_EQ(TSet<FString>({Chosen[0], Chosen[1], Chosen[2]}).Num(), 3) << "seed " << Seed;
		for (int32 Load = 1; Load < Chosen.Num(); ++Load)
		{
			EXPECT_NE(Chosen[Load], Chosen[Load - 1]) << "seed " << Seed << " load " << Load;
		}
	}
}

// Once a biome: the first load chooses, even when nothing is allowed, and later loads keep it
// until a reset.
TEST_F(FSublevelSelectorTest, OncePerBiomeChoosesAtTheFirstLoadOnly)
{
	FLevelDressing Flagged = Dressing(TEXT("A"));
	Flagged.RequiredGameplayFlags = {TEXT("NeverSet")};
	ULevelGenRoomSublevelSelectorBase* Selector = MakeSelector({Flagged});
	EXPECT_EQ(Choices(Selector, 2), TArray<FString>({TEXT(""), TEXT("")}));
	EXPECT_TRUE(Selector->bSublevelSelected) << "a load with nothing allowed counts as the choice";

	Selector = MakeSelector({Dressing(TEXT("A")), Dressing(TEXT("B"))});
	const TArray<FString> Chosen = Choices(Selector, 3);
	EXPECT_FALSE(Chosen[0].IsEmpty());
	EXPECT_EQ(Chosen[1], Chosen[0]);
	EXPECT_EQ(Chosen[2], Chosen[0]);
	Selector->Reset();
	EXPECT_TRUE(Selector->SelectedSingleVariationSublevelDressing.IsEmpty());
	EXPECT_FALSE(Selector->bSublevelSelected);
}

// Sublevels named as dressings without an entry get one allowed only in the biome their name
// marks; the marks are tested in a fixed order.
TEST_F(FSublevelSelectorTest, UndefinedDressingsGetPlaceholdersForTheBiomeTheirNameMarks)
{
	ULevelGenRoomSublevelSelectorBase* Selector = MakeSelector({Dressing(TEXT("Room_Listed_Dressing"))},
		{TEXT("Room_CD_Dressing"), TEXT("Room_Dressing"), TEXT("Room_TT_Dressing"), TEXT("Room_Listed_Dressing"), TEXT("Room_Props")});
	Selector->PrepareForLevelLoads();
	struct FCase
	{
		const TCHAR* Name;
		int32 Mask;
	};
	for (const FCase& Case : {FCase{TEXT("Room_CD_Dressing"), 1 << 4}, FCase{TEXT("Room_Dressing"), 1}, FCase{TEXT("Room_TT_Dressing"), 1 << 13}})
	{
		const FLevelDressing* Made = Selector->SublevelDressings.FindByPredicate([&Case](const FLevelDressing& Entry) { return Entry == Case.Name; });
		ASSERT_NE(Made, nullptr) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_EQ(Made->DressingType, EDressingType::AlwaysLoadInAllowedBiomes);
		EXPECT_EQ(Made->AllowedInBiomes, Case.Mask) << TCHAR_TO_UTF8(Case.Name);
	}
	EXPECT_EQ(Selector->SublevelDressings.Num(), 4) << "the listed dressing and the props get none";
	Selector->PrepareForLevelLoads();
	EXPECT_EQ(Selector->SublevelDressings.Num(), 4) << "made once";
}

// A choice saved while the room was loaded is kept at the next load after the restore, which
// then goes on as usual.
TEST_F(FSublevelSelectorTest, ADressingKeptAcrossSaveAndLoad)
{
	std::srand(3);
	const TArray<FString> Sublevels = {TEXT("A"), TEXT("B"), TEXT("C")};
	ULevelGenRoomSublevelSelectorBase* Saved = MakeSelector({Dressing(TEXT("A")), Dressing(TEXT("B")), Dressing(TEXT("C"))}, Sublevels);
	Saved->DressingSelectionMethod = EDressingSelectionMethod::EveryRoomLoad;
	Saved->PrepareForLevelLoads();
	Saved->LastSelectedLevels = {TEXT("Room_Main"), Saved->SelectedSingleVariationSublevelDressing.LevelName};
	TMap<int32, FSublevelSelectorSaveData> Data;
	Saved->SaveSublevelSelectorDataToSaveGame(Data);
	ASSERT_TRUE(Data.Contains(0));
	Data[0].bLevelWasLoaded = true;

	ULevelGenRoomSublevelSelectorBase* Restored = MakeSelector({Dressing(TEXT("A")), Dressing(TEXT("B")), Dressing(TEXT("C"))}, Sublevels);
	Restored->DressingSelectionMethod = EDressingSelectionMethod::EveryRoomLoad;
	Restored->LoadSublevelSelectorDataFromSaveGame(Data);
	EXPECT_EQ(Restored->LastSelectedLevels.Array(), Saved->LastSelectedLevels.Array());
	Restored->PrepareForLevelLoads();
	EXPECT_EQ(Restored->SelectedSingleVariationSublevelDressing.LevelName, Saved->SelectedSingleVariationSublevelDressing.LevelName);
	EXPECT_FALSE(Restored->bSkipNextSelection) << "then it chooses as usual";

	TMap<int32, FSublevelSelectorSaveData> Other;
	Other.Add(5);
	Restored->LoadSublevelSelectorDataFromSaveGame(Other);
	EXPECT_EQ(Restored->LastSelectedLevels.Array(), Saved->LastSelectedLevels.Array()) << "no record of its room changes nothing";
}

// A resume file is outside input: what it names of a room is taken only where the room has it.
TEST_F(FSublevelSelectorTest, ASavedChoiceTheRoomDoesNotHaveIsLeftOut)
{
	ULevelGenRoomSublevelSelectorBase* Selector = MakeSelector({Dressing(TEXT("A")), Dressing(TEXT("B"))}, {TEXT("A"), TEXT("B")});
	TMap<int32, FSublevelSelectorSaveData> Data;
	FSublevelSelectorSaveData& Record = Data.Add(0);
	Record.SavedSelectedLevels = {TEXT("Room_Main"), TEXT("a"), TEXT("Elsewhere_Dressing")};
	Record.SelectedSublevelDressing = Dressing(TEXT("Elsewhere_Dressing"));
	Record.bSublevelSelected = true;
	Record.bLevelWasLoaded = true;
	Selector->LoadSublevelSelectorDataFromSaveGame(Data);
	TArray<FString> Kept = Selector->LastSelectedLevels.Array();
	Kept.Sort();
	EXPECT_EQ(Kept, TArray<FString>({TEXT("a"), TEXT("Room_Main")})) << "the room's own levels, in any case";
	EXPECT_FALSE(Selector->bSkipNextSelection) << "a dressing of another room is not kept";
	Selector->PrepareForLevelLoads();
	const FString Chosen = Selector->SelectedSingleVariationSublevelDressing.LevelName;
	EXPECT_TRUE(Chosen == TEXT("A") || Chosen == TEXT("B")) << TCHAR_TO_UTF8(*Chosen);
}
