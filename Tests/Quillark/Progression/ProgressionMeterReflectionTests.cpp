// The progression meters' reflected properties as content binds to them: each class's own
// properties in declaration order, with the replication and deprecation marks that matter.
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Progression/SanityState.h"
#include "UObject/UnrealType.h"
#include "gtest/gtest.h"

namespace
{
	// Each own property as "Name" with a mark: '!' deprecated, '~' replicated with a notify.
	FString DescribeOwnProperties(const UClass* Class)
	{
		TArray<FString> Names;
		// Inherited properties are left out, so a change in a base class does not disturb these
		// lists. Deprecated ones have to be asked for, or the names marked '!' would be missing.
		for (TFieldIterator<FProperty> It(Class, EFieldIteratorFlags::ExcludeSuper, EFieldIteratorFlags::IncludeDeprecated); It; ++It)
		{
			FString Name = It->GetName();
			// The marks are added in a fixed order, so a property with both would end in "!~".
			Name += It->HasAnyPropertyFlags(CPF_Deprecated) ? TEXT("!") : TEXT("");
			// Both flags must be set, so a property that replicates without a notify gets no mark.
			// Asking for any of the flags would mark it too.
			Name += It->HasAllPropertyFlags(CPF_Net | CPF_RepNotify) ? TEXT("~") : TEXT("");
			Names.Add(Name);
		}
		// One space stands between names and none at the end. The expected strings below are
		// joined from several literals, so each piece but a row's last must end in a space.
		return FString::Join(Names, TEXT(" "));
	}
}

// Compares each class's whole list as one string, so a property that is added, removed, renamed,
// moved or marked differently fails its row. Whoever changes a meter's properties on purpose has
// to change the row with them.
TEST(ProgressionMeterReflection, EachMeterReflectsItsPropertiesInOrderWithTheirMarks)
{
	struct FCase
	{
		UClass* Class;
		const TCHAR* Expected;
	};
	// Event properties are reflected like data and keep their place in the list. In the
	// proficiency row, for example, three events come first, then Settings without a mark, then
	// Level and LevelPoints, which replicate with a notify, and LevelPercent, which does not.
	const FCase Cases[] = {
		{UAdrenalineComponent::StaticClass(),
			TEXT("AdrenalineLevel~ AdrenalineProgression~ EnemiesToKillToGainAdrenalineLevel AdrenalineLevelCap LevelRewards OnAdrenalineBeginPlay ")
				TEXT("OnAdrenalineLevelChanged OnAdrenalineProgressionChanged OnAdrenalineReset OnAdrenalineMetaModifierAdded")},
		{UPlayerSanityComponent::StaticClass(),
			TEXT("OnSanityChanged OnSanityReset OnSanityMaxChanged SanityStateClass bAutoResetSanity ResetSpeed InitialMaximumSanityValue InitialSanityValue ")
				TEXT("FallFromWorldSanityDelta XRayOperationSuccessSanityDelta XRayOperationFailureSanityDelta MainWeaponFullyUpgradedSanityDelta ")
				TEXT("SubWeaponFullyUpgradedSanityDelta DestructiblePlantTouchSanityDelta DestructiblePlantDestroySanityDelta RoomClearSanityDelta ")
				TEXT("ImmobilizedSanityDelta ReceivedEnemyDamageSanityDelta ReceivedDamageSanityDelta HealingSanityDeltaPerPoint! SmallCurseCureSanityDelta! ")
				TEXT("LargeCurseCureSanityDelta! EnemyKillSanityDelta! EliteEnemyKillSanityDelta! BossEnemyKillSanityDelta! CriticalHitSanityDelta! ")
				TEXT("KillComboUpThreshold! KillComboUpSanityDelta! CriticalHitComboSanityDelta! CriticalDodgeEnemyKillSanityDelta! LootBoxOpenSanityDelta! ")
				TEXT("CurrentSanityStateIndex! SanityValueAudio! SanityStateIndexMin! SanityStateIndexMax! CurrentSanityState MaximumSanityValue ")
				TEXT("CurrentSanityValue CurrentImmobilizingHazard MetaModConnectionComp")},
		{UProficiencyComponent::StaticClass(),
			TEXT("OnPointsChanged OnLevelChanged OnProficiencyBeginPlay Settings Level~ LevelPoints~ LevelPercent")},
		{USimpleAttributeComponent::StaticClass(), TEXT("OnChanged OnMaxReached OnConsumed OnMaxChanged Value MaxValue Updates~")},
		{ASanityState::StaticClass(),
			TEXT("PreviousStateIndex! StateIndex StateDirection StateName SanityValueMinimum! SanityValueMaximum! SanityValueMultiplierPos! ")
				TEXT("SanityValueMultiplierNeg! CurrencyAdditionalLifeSpan! bPositiveDropGroupEnabled! StartAudioEvent StopAudioEvent bSimpleHealthBar! ")
				TEXT("bDisableRoomLockdowns! PsychoticEpisodeChance! CursedChestChance! CursedChestCurseType! SpoiledHealthCollectibleChance! ")
				TEXT("CursedLargeCurrencyCollectibleChance! CurrencyCollectibleSpawnerRangeMin CurrencyCollectibleSpawnerRangeMax SanityEventItemOccurence ")
				TEXT("XRaySideEffectChance XRaySideEffectDamageChance EnemyAltDropGroupChance EnemyAltDropGroupKillsThreshold EnemyAltDropGroupKillsGuarantee ")
				TEXT("DamageReceivedModifierPercent HiddenMinimapObjectTypes BlinkingMinimapObjectTypes CurrentRoomOnlyMinimapObjectTypes bLocalPlayerOwner ")
				TEXT("MinimapObjectBlinkPeriodMin MinimapObjectBlinkPeriodMax SpecialTeleportChance SpecialTeleportTargetRoom CavernEnemyChance UnlockTags ")
				TEXT("RainDataAsset WindDataAsset FogDataAsset LightDataAsset SkyDataAsset")},
	};
	// An EXPECT does not stop the test, so one run shows every class whose list has moved, and the
	// class name printed with a failure tells which row it is.
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(DescribeOwnProperties(Case.Class), Case.Expected) << *Case.Class->GetName();
	}
}
