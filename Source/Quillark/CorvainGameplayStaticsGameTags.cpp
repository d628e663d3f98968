// The gameplay statics' game tags, gameplay texts, collectible names and cipherglyph sample counts.
#include "CorvainGameplayStatics.h"

#include "ComponentUtil.h"
#include "CorvainGameInstance.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/DifficultyManagerComponent.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/NamedActor.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "ZRNGameBlueprintLibrary.h"

namespace
{
namespace GameTagNames
{
	const FName NormalMode(TEXT("NormalMode"));
	const FName Beta(TEXT("Beta"));
	const FName Multiplayer(TEXT("Multiplayer"));
	const FName Singleplayer(TEXT("Singleplayer"));
	const FName ChallengeMode(TEXT("ChallengeMode"));
	const FName NonChallengeMode(TEXT("NonChallengeMode"));
	const FName DigitalDeluxe(TEXT("DigitalDeluxe"));
	const FName PreOrder(TEXT("PreOrder"));
	const FName TimelessTower(TEXT("TimelessTower"));
	// Names the game instance counter whose value GetGameTags uses as an index into TowerPhases.
	const FName TowerPhaseCounter(TEXT("TTPhaseCount"));
	// The position in this array is the phase number, so the order must follow the counter's
	// values. The bounds check in GetGameTags takes its limit from the array's size.
	const FName TowerPhases[] = {FName(TEXT("TimelessTowerPhase0")), FName(TEXT("TimelessTowerPhase1")), FName(TEXT("TimelessTowerPhase2")),
		FName(TEXT("TimelessTowerPhase3"))};
}

namespace CipherglyphSamples
{
	// One biome with the full names of its samples. The number of names is the total reported for
	// the biome, so adding or removing an entry changes that total, and a repeated name would be
	// counted twice.
	struct FBiomeSamples
	{
		EBiome Biome;
		TArray<FName> Names;
	};

	// The lists give only the part of each name that differs: "AF_Tiny_02" becomes
	// "BP_Col_CipherglyphSample_C_AF_Tiny_02". The full name is both the id that callers pass in
	// and the flag tested in the save game, so changing the prefix would break both lookups.
	FBiomeSamples MakeList(EBiome Biome, std::initializer_list<const TCHAR*> Suffixes)
	{
		FBiomeSamples List{Biome, {}};
		for (const TCHAR* Suffix : Suffixes)
		{
			List.Names.Add(FName(*(FString(TEXT("BP_Col_CipherglyphSample_C_")) + Suffix)));
		}
		return List;
	}

	// Searched in this order; the ice complex's list holds one sample named for the desert.
	const TArray<FBiomeSamples>& Lists()
	{
		// Built on the first call and constant afterwards, so pointers to its elements stay valid
		// for the rest of the run.
		static const TArray<FBiomeSamples> All = {
			MakeList(EBiome::AlienForest, {TEXT("AF_Mainpath_03"), TEXT("AF_Mainpath_11"), TEXT("AF_Mainpath_16"), TEXT("AF_MainpathLarge_00"), TEXT("AF_MainpathLarge_01"),
				TEXT("AF_Tiny_02"), TEXT("AF_Vista_07"), TEXT("AF_Vista_09"), TEXT("AF_Vista_10"), TEXT("AF_ShopHUB_00")}),
			MakeList(EBiome::CrimsonDesert, {TEXT("CD_Connector_Gate_01"), TEXT("CD_Desert_Large_01"), TEXT("CD_Desert_Large_02"), TEXT("CD_Desert_Vast_01"),
				TEXT("CD_Desert_Small_01"), TEXT("CD_Desert_Secondary_01"), TEXT("CD_Desert_Secondary_02"), TEXT("CD_Desert_Connector_02"), TEXT("CD_GateLoop_Low_02"),
				TEXT("CD_Sec_Asc_02"), TEXT("CD_In_Secondary_01"), TEXT("CD_Asc_Connector_03"), TEXT("CD_Asc_Vast_01"), TEXT("CD_Asc_Vast_02"), TEXT("CD_Connector_Gate_02"),
				TEXT("CD_Cave_Reward_01"), TEXT("CD_Cave_Checkpoint_00"), TEXT("CD_Asc_Bunker_01"), TEXT("CD_Desert_Env_04"), TEXT("CD_BossRoom_03")}),
			MakeList(EBiome::Citadel, {TEXT("CI_Climb_Mainpath_17"), TEXT("CI_Climb_Skeleton_01"), TEXT("CI_Layered_Skeleton_00"), TEXT("CI_Layered_SideRoom_00"),
				TEXT("CI_Start_00"), TEXT("CI_Connector_00"), TEXT("CI_CentralTower_Base_00"), TEXT("CI_CentralTower_Floor_06"), TEXT("CI_Cluster_Entrance_00"),
				TEXT("CI_Cluster_Entrance_01"), TEXT("CI_SideTower_01"), TEXT("CI_Reward_Pool"), TEXT("CI_Reward_Resurrect"), TEXT("CI_Diroduvar_01"), TEXT("CI_Diroduvar_10")}),
			MakeList(EBiome::Swamp, {TEXT("SW_Mainpath_08"), TEXT("SW_Mainpath_14"), TEXT("SW_Vista_00"), TEXT("SW_Vista_03"), TEXT("SW_ShopHUB_00"), TEXT("SW_Cavern_00"),
				TEXT("SW_Boss_Tower_05"), TEXT("SW_Large_00"), TEXT("SW_Large_01"), TEXT("SW_Large_02"), TEXT("SW_Hazard_01"), TEXT("SW_Reward_00"), TEXT("SW_Small_01"),
				TEXT("SW_Small_02"), TEXT("SW_Altar_BiomeKey_02")}),
			MakeList(EBiome::IceComplex, {TEXT("IC_Cave_Vast_01"), TEXT("IC_Cave_Reward_01"), TEXT("IC_Mainpath_03"), TEXT("IC_BranchEnd_05"), TEXT("IC_EliteRoom_00"),
				TEXT("IC_Adrenaline_03"), TEXT("CD_Murals_00"), TEXT("IC_Cave_RewardMP_00"), TEXT("IC_Asc_RewardMP_00"), TEXT("IC_Cave_Haz_Tut_00")}),
			MakeList(EBiome::UnderwaterRuins, {TEXT("UR_Shop_00"), TEXT("UR_Mainpath_Bottom_00"), TEXT("UR_Mainpath_Bottom_01"), TEXT("UR_Mainpath_Bottom_02"),
				TEXT("UR_Mainpath_Bottom_03"), TEXT("UR_Mainpath_Bottom_04"), TEXT("UR_Out_00"), TEXT("UR_Out_03"), TEXT("UR_Out_04"), TEXT("UR_Out_05"), TEXT("UR_Out_07"),
				TEXT("UR_Corridor_00"), TEXT("UR_Corridor_02"), TEXT("UR_Corridor_Reward_00"), TEXT("UR_Walk_Down_L_01"), TEXT("UR_Walk_Down_R_00"), TEXT("UR_Walk_Down_T_01"),
				TEXT("UR_Thinkfast_01"), TEXT("UR_PreBoss_00"), TEXT("UR_Reward_01")}),
			MakeList(EBiome::TimelessTower, {TEXT("TT_Murals_00"), TEXT("TT_Platforming_01"), TEXT("TT_Platforming_02"), TEXT("TT_Platforming_03"), TEXT("TT_Platforming_04"),
				TEXT("TT_Platforming_05"), TEXT("TT_Platforming_06"), TEXT("TT_Hazard_00"), TEXT("TT_Hazard_01"), TEXT("TT_Hazard_03"), TEXT("TT_Thinkfast_00"),
				TEXT("TT_Thinkfast_01"), TEXT("TT_Thinkfast_03"), TEXT("TT_Reward_01"), TEXT("TT_Reward_03"), TEXT("TT_Reward_06"), TEXT("TT_Reward_07"), TEXT("TT_Reward_08"),
				TEXT("TT_Reward_10"), TEXT("TT_Boss_06")}),
		};
		return All;
	}

	// Returns a pointer into the static table, or null for a biome that has no list, such as
	// NoBiome.
	const FBiomeSamples* FindByBiome(EBiome Biome)
	{
		return Lists().FindByPredicate([Biome](const FBiomeSamples& List) { return List.Biome == Biome; });
	}

	// The biome comes from the list that holds the sample, not from the letters in its name: the
	// sample ending in "CD_Murals_00" gives IceComplex. An unlisted sample gives NoBiome.
	EBiome FindBiomeOf(FName Sample)
	{
		const FBiomeSamples* List = Lists().FindByPredicate([Sample](const FBiomeSamples& Each) { return Each.Names.Contains(Sample); });
		return List != nullptr ? List->Biome : EBiome::NoBiome;
	}
}
}

void UCorvainGameplayStatics::GetSKUTags(const UObject* WorldContextObject, TSet<FName>& OutTags, bool bEmpty)
{
	// With bEmpty false the tags are added to whatever the caller's set already holds.
	if (bEmpty)
	{
		OutTags.Reset();
	}
	OutTags.Add(GameTagNames::NormalMode);
	if (IsBetaBuild(WorldContextObject))
	{
		OutTags.Add(GameTagNames::Beta);
	}
}

void UCorvainGameplayStatics::GetGameTags(const UObject* WorldContextObject, TSet<FName>& OutGameTags, bool bEmpty)
{
	using namespace GameTagNames;
	if (bEmpty)
	{
		OutGameTags.Reset();
	}
	// The set was emptied above if that was asked for. Passing true here would wipe the caller's
	// tags even when bEmpty is false.
	GetSKUTags(WorldContextObject, OutGameTags, false);
	// Exactly one tag of each pair is added, here and on the next line, so a condition can name
	// either state directly instead of testing for a missing tag.
	OutGameTags.Add(UCorvainMultiplayerStatics::IsMultiplayer(WorldContextObject) ? Multiplayer : Singleplayer);
	OutGameTags.Add(IsChallengeMode(WorldContextObject) ? ChallengeMode : NonChallengeMode);
	// The context is checked before GetWorld is called on it. With no world, or a game instance of
	// another class, the tag below is left out and the remaining tags are still gathered.
	const UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	if (World != nullptr && Cast<UCorvainGameInstance>(World->GetGameInstance()) != nullptr)
	{
		OutGameTags.Add(DigitalDeluxe);
	}
	OutGameTags.Add(PreOrder);
	if (IsBetaBuild(WorldContextObject))
	{
		OutGameTags.Add(Beta);
	}
	if (IsTimelessTowerMode(WorldContextObject))
	{
		OutGameTags.Add(TimelessTower);
		const int32 Phase = UZRNGameBlueprintLibrary::GetGameInstanceCounter(WorldContextObject, TowerPhaseCounter);
		// Only phases 0 to 3 have a tag. A counter of 2 adds TimelessTowerPhase2, while -1 or 4
		// leaves just the general tower tag, and the check keeps such values from reading outside
		// the array.
		if (IsTimelessTowerMode(WorldContextObject) && Phase >= 0 && Phase < static_cast<int32>(UE_ARRAY_COUNT(TowerPhases)))
		{
			OutGameTags.Add(TowerPhases[Phase]);
		}
	}
	if (const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject))
	{
		// Each gameplay flag in the save game becomes a tag under its own name. A flag that shares
		// its name with one of the fixed tags cannot be told apart from it in the set.
		for (const FName& Flag : SaveGame->GameState.GameplayFlags)
		{
			OutGameTags.Add(Flag);
		}
	}
	if (const UDifficultyManagerComponent* Difficulty = UDifficultyManagerComponent::GetDifficultyManager(WorldContextObject))
	{
		// Runs last, so the difficulty manager receives a set that already holds the other tags.
		Difficulty->AppendGameTags(OutGameTags);
	}
}

FText UCorvainGameplayStatics::FormatGameplayText(const UObject* WorldContextObject, const FText& Text)
{
	const APlayerCharacter* Remote = GetRemoteThirdPersonPlayerCharacter(WorldContextObject);
	const APlayerCharacter* Local = GetLocalThirdPersonPlayerCharacter(WorldContextObject);
	FFormatNamedArguments Arguments;
	// Both arguments are supplied even when a player is absent. An empty text makes
	// {RemotePlayerName} vanish from the result, whereas an argument left out would show the
	// placeholder itself to the player.
	Arguments.Add(TEXT("RemotePlayerName"), Remote != nullptr ? Remote->GetDisplayName() : FText());
	Arguments.Add(TEXT("LocalPlayerName"), Local != nullptr ? Local->GetDisplayName() : FText());
	return FText::Format(Text, Arguments);
}

// The name is read from the class and its default object, not from the actor passed in, so changes
// made to a single instance do not show. Failures return a marker text in angle brackets instead
// of an empty string.
FString UCorvainGameplayStatics::GetCollectibleDisplayName(const AActor* Actor)
{
	if (!IsValid(Actor))
	{
		return TEXT("<Actor is invalid>");
	}
	const UClass* Class = Actor->GetClass();
	const AActor* Defaults = Class->GetDefaultObject<AActor>();
	if (Cast<ACollectibleBase>(Defaults) != nullptr)
	{
		// Components added in a Blueprint are not part of the class default object, so searching
		// Defaults alone would miss them; the helper is given the class instead.
		const UHUDDetailsComponent* Details = Cast<UHUDDetailsComponent>(FComponentUtil::GetComponentByClassWithCDO(Class, UHUDDetailsComponent::StaticClass()));
		if (IsValid(Details))
		{
			return Details->GetDetails().Title.ToString();
		}
	}
	// Collectibles without valid details also arrive here. The class test is true for an interface
	// added in a Blueprint as well, but the cast below yields null for that kind, so the pointer
	// needs its own test.
	if (Class->ImplementsInterface(UNamedActor::StaticClass()))
	{
		if (const INamedActor* Named = Cast<INamedActor>(Defaults))
		{
			return Named->GetDisplayName().ToString();
		}
	}
	return TEXT("<unknown>");
}

void UCorvainGameplayStatics::GetCipherglyphSampleStatistics(const UObject* WorldContextObject, FName CipherglyphSampleId, EBiome InBiome, EBiome& SampleBiome,
	int32& CollectedCount, int32& TotalCount)
{
	// The outputs are cleared first so that each early return leaves defined values.
	SampleBiome = EBiome::NoBiome;
	CollectedCount = 0;
	TotalCount = 0;
	EBiome Biome = InBiome;
	// A sample id takes precedence over InBiome, which is then ignored. Without an id InBiome is
	// counted and SampleBiome stays NoBiome.
	if (!CipherglyphSampleId.IsNone())
	{
		Biome = CipherglyphSamples::FindBiomeOf(CipherglyphSampleId);
		SampleBiome = Biome;
	}
	const CipherglyphSamples::FBiomeSamples* List = CipherglyphSamples::FindByBiome(Biome);
	// Reached with null for an unlisted sample or a biome without samples; both counts are then 0.
	if (List == nullptr)
	{
		return;
	}
	// Set before the save game is fetched, because the total does not depend on it: Swamp without
	// a save game reports 0 of 15.
	TotalCount = List->Names.Num();
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	if (SaveGame == nullptr)
	{
		return;
	}
	for (const FName& Sample : List->Names)
	{
		// The sample's name is itself the flag, without the "collectible_collected__" prefix used
		// for other collectible checks. With three of the AlienForest flags set, the result is 3
		// of 10.
		CollectedCount += SaveGame->GetFlagNonTransient(Sample) ? 1 : 0;
	}
}
