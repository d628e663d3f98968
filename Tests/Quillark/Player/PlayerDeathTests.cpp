/*
 * Checks what follows from the player's death, from damage it takes, from its kills and from
 * changes to its maximum health or modifiers. Most tests call the character's handlers directly
 * with a hand-made damage event; others deal real damage. The results are read from recorded
 * analytics events, player state statistics, the save game's lifetime counts and unlocked
 * achievements. Spawned characters stand for the partner's copy, which must not report or earn
 * anything on this machine. Each test starts with a new recording provider, removed again in
 * TearDown.
 */
#include "PlayerWorldTest.h"

#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "Components/CapsuleComponent.h"
#include "CorvainGameplayStatics.h"
#include "Dom/JsonObject.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Misc/Paths.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/PlayerDeathHandlerComponent.h"
#include "Game/Components/PlayerKZWParticleComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKillZ.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSlash.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Say/SayManagerComponent.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Social/ActivitiesManager.h"
#include "PlayerTestTypes.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "World/TestItemDefinitions.h"

#include <cstdlib>
#include "Player/DeathHandlerTestSupport.h"

namespace
{
	// The host's character with the analytics recorded.
	class FPlayerDeathTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Provider = MakeShared<FAnalyticsProviderRecording>();
			// From here on the default analytics go to the recorder, so anything sent during the
			// base SetUp is not in it.
			FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
		}

		virtual void TearDown() override
		{
			// The provider is global to the process, so it is taken out before the world goes down
			// and does not carry over into the next test.
			FAnalytics::Get().ResetDefaultConfiguredProvider();
			FPlayerWorldTest::TearDown();
		}

		// Gives an attribute's value as text. A key that was not sent yields a marker instead of
		// an empty string, so a failed comparison shows that the attribute was absent.
		FString Attribute(const FAnalyticsProviderRecording::FRecordedEvent& Event, const TCHAR* Key) const
		{
			const FAnalyticsEventAttribute* Found = Event.Attributes.FindByPredicate([Key](const FAnalyticsEventAttribute& A) { return A.AttrName == Key; });
			return Found != nullptr ? Found->GetValue() : TEXT("<missing>");
		}

		// Keeps the order in which the attributes were sent, so comparing with a list checks
		// names, number and order together.
		TArray<FString> Keys(const FAnalyticsProviderRecording::FRecordedEvent& Event) const
		{
			TArray<FString> Out;
			for (const FAnalyticsEventAttribute& A : Event.Attributes)
			{
				Out.Add(A.AttrName);
			}
			return Out;
		}

		// Makes a modifier owned by the player's character. Name and type are set before it is
		// registered, because registering is what makes it known to the character.
		UMetaModifierComponent* Modifier(FName CodeName, EMetaModifierType Type)
		{
			UMetaModifierComponent* Component = NewObject<UMetaModifierComponent>(Character);
			Component->CodeName = CodeName;
			Component->Type = Type;
			Component->RegisterComponent();
			return Component;
		}

		TSharedPtr<FAnalyticsProviderRecording> Provider;
		APlayerTestCharacter* Character = nullptr;
	};
}

// What a death reports as its killer: the instigator, or for a death the player brought on
// itself (no instigator counts as that) the modifier that did it, or the fall out of the world.
TEST_F(FPlayerDeathTest, ADeathReportsItsKillerByInstigatorModifierOrFall)
{
	APlayerTestCharacter* Enemy = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	struct FCase
	{
		const TCHAR* Name;
		AActor* Instigator;
		UActorComponent* SourceComponent;
		TSubclassOf<UDamageType> Type;
		FString Expected;
	};
	// The modifiers are created while this table is built, so all three are on the character
	// before the first row runs. The killer must therefore come from the event's source component
	// and not from what the character carries.
	const FCase Cases[] = {
		{TEXT("another actor"), Enemy, nullptr, nullptr, Enemy->GetName()},
		{TEXT("a fall with no instigator"), nullptr, nullptr, UCorvainDamageTypeKillZ::StaticClass(), TEXT("FellOutOfWorld")},
		{TEXT("a parasite"), Character, Modifier(TEXT("Leech"), EMetaModifierType::Parasite), nullptr, TEXT("Parasite_Leech")},
		{TEXT("a weapon modifier"), Character, Modifier(TEXT("Sharp"), EMetaModifierType::WeaponMod_Neg_Free_Shop), nullptr, TEXT("WeaponMod_Sharp")},
		{TEXT("an artefact"), nullptr, Modifier(TEXT("Lucky"), EMetaModifierType::Artefact), nullptr, TEXT("Lucky")},
	};
	for (const FCase& Case : Cases)
	{
		FCorvainDamageEvent Event;
		Event.DamageInstigatorActor = Case.Instigator;
		Event.DamageSourceComponent = Case.SourceComponent;
		Event.Descriptor.DamageTypeClass = Case.Type;
		// The handler is called directly, so health plays no part. The character stays dying from
		// the first row on and must still report each death.
		Character->HandlePlayerDeath(Character, Event);
		ASSERT_FALSE(Provider->FindEvents(TEXT("player_death")).IsEmpty()) << Case.Name;
		// Events pile up over the rows, so the newest is this row's. The expected names differ, so
		// a row that sent nothing would show the previous name and fail. The array is temporary,
		// but it holds pointers to the recorded events.
		const FAnalyticsProviderRecording::FRecordedEvent& Death = *Provider->FindEvents(TEXT("player_death")).Last();
		EXPECT_EQ(Attribute(Death, TEXT("killer_type")), Case.Expected) << Case.Name;
	}
	const FAnalyticsProviderRecording::FRecordedEvent& Death = *Provider->FindEvents(TEXT("player_death")).Last();
	EXPECT_EQ(Keys(Death), TArray<FString>({TEXT("killer_type"), TEXT("damage_type"), TEXT("bool:avenge_enemy"), TEXT("{}:world_pos"), TEXT("level"),
							   TEXT("{}:level_pos"), TEXT("level_id")}));
	// The positions are JSON object bodies.
	for (const TCHAR* Key : {TEXT("{}:world_pos"), TEXT("{}:level_pos")})
	{
		// The attribute holds only the inside of an object, so the braces are added before
		// parsing.
		TSharedPtr<FJsonObject> Object;
		EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("{") + Attribute(Death, Key) + TEXT("}")), Object)) << Key;
	}
	EXPECT_TRUE(Character->IsDying());
	EXPECT_EQ(Character->GetCapsuleComponent()->GetCollisionProfileName(), FName(TEXT("PlayerDead")));
	// Being dead lasts until the death is reported as handled; this call ends it.
	Character->DeathHandled(Character, FCorvainDamageEvent());
	EXPECT_FALSE(Character->IsDying());
}

// Only the character controlled here reports; the partner's copy still tells its listeners.
TEST_F(FPlayerDeathTest, ARemoteCharacterSendsNoAnalyticsButStillBroadcasts)
{
	// A character spawned this way has no player driving it here, which makes it stand for the
	// partner's copy.
	APlayerTestCharacter* Remote = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	UPlayerEventRecorder* Recorder = NewObject<UPlayerEventRecorder>(World);
	Recorder->Watch(Remote);
	APlayerTestCharacter* Target = SpawnCharacter(FVector(900.f, 0.f, 0.f));
	Remote->HandleKilledActor(Target, FCorvainDamageEvent());
	Remote->HandlePlayerDeath(Remote, FCorvainDamageEvent());
	EXPECT_TRUE(Provider->FindEvents(TEXT("target_killed")).IsEmpty());
	EXPECT_TRUE(Provider->FindEvents(TEXT("player_death")).IsEmpty());
	// The kill is broadcast although nothing was sent to analytics.
	EXPECT_EQ(Recorder->ActorsKilled, 1);
	EXPECT_TRUE(Remote->IsDying());

	// A kill of something that is no enemy still counts and is reported.
	Character->HandleKilledActor(Target, FCorvainDamageEvent());
	// The same target and the same empty event as above, now with the controlled character as
	// killer: who reports is the only difference.
	ASSERT_EQ(Provider->FindEvents(TEXT("target_killed")).Num(), 1);
	EXPECT_EQ(Attribute(*Provider->FindEvents(TEXT("target_killed"))[0], TEXT("target_type")), Target->GetClass()->GetName());
}

// Alone, a death silences the dialogue; with a partner still playing it goes on.
TEST_F(FPlayerDeathTest, ADeathStopsTheDialogueOnlyWhenAlone)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bPartner;
		bool bStopped;
	};
	const FCase Cases[] = {
		{TEXT("alone"), false, true},
		{TEXT("with a partner"), true, false},
	};
	USayManagerComponent* Say = USayManagerComponent::Get(World);
	ASSERT_NE(Say, nullptr);
	for (const FCase& Case : Cases)
	{
		// A second player state in the world is all it takes to count as a partner; no second
		// character is needed.
		APlayerState* Partner = Case.bPartner ? World->SpawnActor<APlayerState>() : nullptr;
		if (Partner != nullptr)
		{
			Partner->SetPlayerName(TEXT("Partner"));
			Character->GetPlayerState()->SetPlayerName(TEXT("Player"));
		}
		// An empty entry gives the dialogue something to lose, so an empty list afterwards means
		// that it was stopped.
		Say->Entries.Add(FSayEntry());
		Character->HandlePlayerDeath(Character, FCorvainDamageEvent());
		EXPECT_EQ(Say->Entries.IsEmpty(), Case.bStopped) << Case.Name;
		// Ends the dying and clears the dialogue, so the next row starts from a living player.
		Character->DeathHandled(Character, FCorvainDamageEvent());
		Say->Entries.Reset();
		if (Partner != nullptr)
		{
			// Removed again so that a later row without a partner would really be alone.
			Partner->Destroy();
		}
	}
}

// A stagger is told to the player whose hit caused it, unless the staggered actor is already going.
TEST_F(FPlayerDeathTest, AStaggerIsToldOnlyForALiveActor)
{
	UPlayerEventRecorder* Recorder = NewObject<UPlayerEventRecorder>(World);
	Recorder->Watch(Character);
	APlayerTestCharacter* Target = SpawnCharacter(FVector(400.f, 0.f, 0.f));
	// Three calls, of which only the middle one counts: the first has no actor, and the last names
	// one that is already destroyed.
	Character->NotifyStaggeredActor(nullptr, FCorvainDamageEvent());
	Character->NotifyStaggeredActor(Target, FCorvainDamageEvent());
	// A destroyed actor's object stays in memory until garbage collection, so the pointer can
	// still be passed on below.
	Target->Destroy();
	Character->NotifyStaggeredActor(Target, FCorvainDamageEvent());
	EXPECT_EQ(Recorder->ActorsStaggered, 1);
}

// A death goes to the downing first: solo, that declines, and the player's own handler takes it,
// whose controller's reaction then ends the dying.
TEST_F(FPlayerDeathTest, ASoloDeathEndsInThePlayersDeathReaction)
{
	AddDeathHandler<UPlayerDeathHandlerComponent>(Character);
	FCorvainDamageDescriptor Hit;
	// Far more than the character's health, so this one hit kills.
	Hit.Damage = 100000.f;
	// Clears any invulnerability still running, which would make the hit fail.
	Character->GetHealthComponent()->InvulnerabilityTime = -1.f;
	APlayerTestCharacter* Dealer = SpawnCharacter(FVector(300.f, 0.f, 0.f));
	ASSERT_TRUE(UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Character, Dealer, Hit));
	EXPECT_FALSE(Character->GetHealthComponent()->IsAlive());
	EXPECT_EQ(Provider->FindEvents(TEXT("player_death")).Num(), 1);
	// No step is taken after the hit: downing, handler and reaction all run within the damage
	// call, so the dying is already over.
	EXPECT_FALSE(Character->IsDying());
	EXPECT_EQ(Character->GetDownedState(), EDownedState::Alive);
}

// Each hit the player takes counts in its player state's statistics on every machine; only the
// character controlled here reports it, with what hit it and the health it has left.
TEST_F(FPlayerDeathTest, AHitTakenCountsInTheStatisticsAndIsReportedWhereThePlayerIsControlled)
{
	ACorvainPlayerState* State = Character->GetPlayerState<ACorvainPlayerState>();
	ASSERT_NE(State, nullptr);
	APlayerTestCharacter* Enemy = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	UHealthComponent* Health = Character->GetHealthComponent();
	// A stagger would raise the damage of the second hit and spoil the sums below.
	Health->DisableStunningAndRemoveStunBar();
	Health->ResetMaxHealth(5.f);
	// Two different amounts, so totals and last values can be told apart: 1 + 2 = 3 taken in 2
	// hits, which leaves 5 - 3 = 2 health.
	for (const float Damage : {1.f, 2.f})
	{
		// The first hit makes the player invulnerable, so without this the second would not land.
		Health->InvulnerabilityTime = -1.f;
		FCorvainDamageDescriptor Hit;
		Hit.Damage = Damage;
		ASSERT_TRUE(UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Character, Enemy, Hit)) << Damage;
	}
	EXPECT_FLOAT_EQ(State->Stats.DamageTaken, 3.f);
	EXPECT_EQ(State->Stats.DamageTakenInstances, 2);

	const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Reports = Provider->FindEvents(TEXT("player_damage_taken"));
	ASSERT_EQ(Reports.Num(), 2);
	const FAnalyticsProviderRecording::FRecordedEvent& Last = *Reports.Last();
	EXPECT_EQ(Keys(Last), TArray<FString>({TEXT("float:damage"), TEXT("damage_source"), TEXT("damage_type"), TEXT("float:health_left"), TEXT("{}:world_pos"),
							  TEXT("level"), TEXT("{}:level_pos"), TEXT("level_id")}));
	// Attribute values are text, so numbers are parsed back before they are compared.
	EXPECT_FLOAT_EQ(FCString::Atof(*Attribute(Last, TEXT("float:damage"))), 2.f);
	EXPECT_EQ(Attribute(Last, TEXT("damage_source")), Enemy->GetName());
	EXPECT_FLOAT_EQ(FCString::Atof(*Attribute(Last, TEXT("float:health_left"))), 2.f) << "the health after the hit";
	TSharedPtr<FJsonObject> Position;
	EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("{") + Attribute(Last, TEXT("{}:world_pos")) + TEXT("}")), Position));

	// The partner's copy reports nothing; a damage that is no number spoils no total.
	Enemy->GetHealthComponent()->DisableStunningAndRemoveStunBar();
	FCorvainDamageDescriptor Hit;
	Hit.Damage = 1.f;
	// The roles are swapped: the player's character deals the hit and the spawned one takes it.
	// The number of reports must stay at 2.
	UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Enemy, Character, Hit);
	EXPECT_EQ(Provider->FindEvents(TEXT("player_damage_taken")).Num(), 2);
	// The total comes back unchanged and the hit is not counted. Once added, a NaN would turn
	// every later total into NaN.
	EXPECT_FLOAT_EQ(State->StatsAddDamageTaken(std::numeric_limits<float>::quiet_NaN()), 3.f);
	EXPECT_EQ(State->Stats.DamageTakenInstances, 2);
}

// What a kill adds to the run's statistics: only enemies count; by size, damage type, melee
// (in the air or not) and weak point. Each row starts from empty statistics.
TEST_F(FPlayerDeathTest, AKillCountsByTheEnemysSizeItsDamageTypeAndHowItWasMade)
{
	ACorvainPlayerState* State = Character->GetPlayerState<ACorvainPlayerState>();
	ASSERT_NE(State, nullptr);
	// Makes a plain actor that counts as an enemy only through its tags, so size and kind can be
	// chosen without an enemy class.
	const auto Tagged = [this](std::initializer_list<const TCHAR*> Tags) {
		AActor* Actor = World->SpawnActor<AActor>();
		for (const TCHAR* Tag : Tags)
		{
			Actor->Tags.Add(FName(Tag));
		}
		return Actor;
	};
	AEnemyBase* Elite = World->SpawnActor<AEnemyBase>(FVector(0.f, 800.f, 0.f), FRotator::ZeroRotator);
	ASSERT_NE(Elite, nullptr);
	Elite->SetElite(true);
	AEnemyBase* Boss = World->SpawnActor<APlayerTestBoss>(FVector(0.f, -800.f, 0.f), FRotator::ZeroRotator);
	ASSERT_NE(Boss, nullptr);
	// Puts the nine counters into one line, so each row checks all of them at once, including
	// those that must stay zero, and a failure shows the whole picture.
	const auto Describe = [](const FPlayerStats& S) {
		return FString::Printf(TEXT("killed %d small %d medium %d large %d boss %d melee %d midair %d weak %d lizards %d"), S.EnemiesKilled, S.SmallEnemiesKilled,
			S.MediumEnemiesKilled, S.LargeEnemiesKilled, S.BossEnemiesKilled, S.MeleeKills, S.EnemiesKilledByMeleeMidAir, S.WeakPointKills, S.CrystalLizardsKilledTT);
	};
	struct FCase
	{
		const TCHAR* Name;
		AActor* Victim;
		TSubclassOf<UDamageType> Type;
		float Multiplier;
		const TCHAR* Expected;
	};
	// The first row has a size tag but is not marked as an enemy, so nothing counts. An enemy
	// without a size tag counts as medium. A multiplier of 1.5 makes a weak point kill, while 1.0
	// does not. The slash counts as mid-air because the character has no ground under it yet.
	const FCase Cases[] = {
		{TEXT("no enemy"), Tagged({TEXT("EnemyHealthLight")}), nullptr, 1.f, TEXT("killed 0 small 0 medium 0 large 0 boss 0 melee 0 midair 0 weak 0 lizards 0")},
		{TEXT("a light one by a slash in the air"), Tagged({TEXT("TreatAsEnemy"), TEXT("EnemyHealthLight")}), UCorvainDamageTypeSlash::StaticClass(), 1.f,
			TEXT("killed 1 small 1 medium 0 large 0 boss 0 melee 1 midair 1 weak 0 lizards 0")},
		{TEXT("exactly 1.0 is no weak point, above is"), Tagged({TEXT("TreatAsEnemy")}), nullptr, 1.5f, TEXT("killed 1 small 0 medium 1 large 0 boss 0 melee 0 midair 0 weak 1 lizards 0")},
		{TEXT("a heavy crystal lizard"), Tagged({TEXT("TreatAsEnemy"), TEXT("EnemyHealthHeavy"), TEXT("CrystalLizard_TT")}), nullptr, 1.f,
			TEXT("killed 1 small 0 medium 0 large 1 boss 0 melee 0 midair 0 weak 0 lizards 1")},
		{TEXT("an elite is large only"), Elite, nullptr, 1.f, TEXT("killed 1 small 0 medium 0 large 1 boss 0 melee 0 midair 0 weak 0 lizards 0")},
		{TEXT("a boss is large too"), Boss, nullptr, 1.f, TEXT("killed 1 small 0 medium 0 large 1 boss 1 melee 0 midair 0 weak 0 lizards 0")},
	};
	for (const FCase& Case : Cases)
	{
		// Every row expects counts from zero, so the previous row's kill is wiped.
		State->Stats = FPlayerStats();
		FCorvainDamageEvent Event;
		Event.DamageInstigatorActor = Character;
		Event.Descriptor.DamageTypeClass = Case.Type;
		Event.LocalDamageMultiplier = Case.Multiplier;
		Character->HandleKilledActor(Case.Victim, Event);
		EXPECT_EQ(Describe(State->Stats), Case.Expected) << Case.Name;
	}

	// Kills by damage type, none included; a slash on the ground is no mid-air kill.
	APlayerTestBlock::Spawn(World, FVector(0.f, 0.f, -50.f), FVector(2000.f, 2000.f, 50.f));
	Character->SetActorLocation(FVector(0.f, 0.f, 100.f));
	// Falling mode lets gravity bring the character down onto the block during the steps below.
	Character->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
	Step(40);
	// A movement base means that the character stands on something; without this check the mid-air
	// count below would prove nothing.
	ASSERT_NE(Character->GetMovementBase(), nullptr);
	State->Stats = FPlayerStats();
	// Two slashes and one plain engine damage type, the latter to see where a type from outside
	// the game's own is counted.
	for (const TSubclassOf<UDamageType> Type : {TSubclassOf<UDamageType>(UCorvainDamageTypeSlash::StaticClass()), TSubclassOf<UDamageType>(UCorvainDamageTypeSlash::StaticClass()),
			 TSubclassOf<UDamageType>(UDamageType::StaticClass())})
	{
		FCorvainDamageEvent Event;
		Event.DamageInstigatorActor = Character;
		Event.Descriptor.DamageTypeClass = Type;
		Character->HandleKilledActor(Tagged({TEXT("TreatAsEnemy")}), Event);
	}
	EXPECT_EQ(State->Stats.MeleeKills, 2);
	EXPECT_EQ(State->Stats.EnemiesKilledByMeleeMidAir, 0);
	EXPECT_EQ(State->Stats.EnemiesKilledByDamageType.FindRef(UCorvainDamageTypeSlash::StaticClass()), 2);
	EXPECT_EQ(State->Stats.EnemiesKilledByDamageType.FindRef(nullptr), 1) << "a type that is none of the game's counts under none";

	// A player weapon's kill of an enemy counts for its pickup, where the killer is controlled.
	const FName WeaponKills(TEXT("killsperweapon_PlayerTestReplacingPickup"));
	// The event names the weapon's class only, with no weapon actor, so the pickup name has to be
	// found from the class.
	FCorvainDamageEvent ByWeapon;
	ByWeapon.DamageInstigatorActor = Character;
	ByWeapon.DamageSourceClass = APlayerTestReplacingGun::StaticClass();
	// Three kills with the same weapon give a count of 1. The tagged actor is not a real enemy
	// class, and the boss is killed by a character not controlled here.
	Character->HandleKilledActor(Elite, ByWeapon);
	Character->HandleKilledActor(Tagged({TEXT("TreatAsEnemy")}), ByWeapon);
	SpawnCharacter(FVector(900.f, 0.f, 0.f))->HandleKilledActor(Boss, ByWeapon);
	EXPECT_EQ(UCorvainGameplayStatics::GetThingStatsCountByName(World, WeaponKills), 1) << "only the enemy, only here";
}

// The save game's lifetime statistics of the kills of the character controlled here: each
// enemy's own count (a boss has none), and the super weapon's kills, whose hundredth earns
// their trophy.
TEST_F(FPlayerDeathTest, AnEnemyKillCountsInTheLifetimeStatisticsAndAHundredSuperWeaponKillsEarnTheirTrophy)
{
	// Created before the first kill, so that the trophies have a manager to arrive in.
	UActivitiesManager* Activities = CastChecked<UPlayerTestGameInstance>(GameInstance)->CreateActivitiesManager();
	ASSERT_NE(Activities, nullptr);
	AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(0.f, 800.f, 0.f), FRotator::ZeroRotator);
	AEnemyBase* Boss = World->SpawnActor<APlayerTestBoss>(FVector(0.f, -800.f, 0.f), FRotator::ZeroRotator);
	ASSERT_TRUE(Enemy != nullptr && Boss != nullptr);
	FCorvainDamageEvent Plain;
	Plain.DamageInstigatorActor = Character;
	Character->HandleKilledActor(Enemy, Plain);
	Character->HandleKilledActor(Enemy, Plain);
	Character->HandleKilledActor(Boss, Plain);
	// The same enemy and event once more, but with a killer not controlled here; the count must
	// stay at 2.
	SpawnCharacter(FVector(900.f, 0.f, 0.f))->HandleKilledActor(Enemy, Plain);
	EXPECT_EQ(UCorvainGameplayStatics::GetThingStatsCount(Enemy), 2) << "twice here; the partner's copy counts nothing";
	// A thing without a count may read as zero or below, so both are accepted.
	EXPECT_LE(UCorvainGameplayStatics::GetThingStatsCount(Boss), 0);

	const FName SuperWeaponKills(TEXT("KillWithSuperWeapons"));
	APlayerTestGun* Super = World->SpawnActor<APlayerTestGun>();
	ASSERT_NE(Super, nullptr);
	// The category makes an ordinary test gun a super weapon, so it can be changed back later
	// without another gun.
	Super->WeaponCategory = EWeaponCategory::SuperWeapon;
	FCorvainDamageEvent BySuper = Plain;
	BySuper.DamageSource = Super;
	// Adds 98 to the count in advance. The next kill makes 99 and must earn nothing, the one after
	// makes 100 and earns the trophy.
	UCorvainGameplayStatics::UpdateThingStatsByName(World, SuperWeaponKills, EPersistentThingType::WeaponKill, 98, ESavePriority::Low);
	Character->HandleKilledActor(Enemy, BySuper);
	EXPECT_EQ(UCorvainGameplayStatics::GetThingStatsCountByName(World, SuperWeaponKills), 99);
	EXPECT_FALSE(Activities->GetUnlockedAchievements().Contains(SuperWeaponKills));
	Character->HandleKilledActor(Enemy, BySuper);
	EXPECT_TRUE(Activities->GetUnlockedAchievements().Contains(SuperWeaponKills));
	// The same gun in another category: the count stays at 100, so the category decides and not
	// the weapon itself.
	Super->WeaponCategory = EWeaponCategory::MainWeapon;
	Character->HandleKilledActor(Enemy, BySuper);
	EXPECT_EQ(UCorvainGameplayStatics::GetThingStatsCountByName(World, SuperWeaponKills), 100) << "another weapon's kill is no super-weapon kill";
}

// A maximum health that grows plays the growth effect (a new one each time); one that reaches
// twice the default earns its trophy where the player is controlled.
TEST_F(FPlayerDeathTest, AGrowingMaximumHealthPlaysItsEffectAndTwiceTheDefaultEarnsItsTrophy)
{
	UActivitiesManager* Activities = CastChecked<UPlayerTestGameInstance>(GameInstance)->CreateActivitiesManager();
	UHealthComponent* Health = Character->GetHealthComponent();
	// The rows are multiples of this value, so the test holds whatever the default is.
	const float Default = Health->GetDefaultMaxHealth();
	ASSERT_GT(Default, 0.f);
	struct FCase
	{
		const TCHAR* Name;
		float Max;
		bool bNewEffect;
		int32 Trophies;
	};
	const FCase Cases[] = {
		{TEXT("half as much again"), Default * 1.5f, true, 0},
		{TEXT("twice the default"), Default * 2.f, true, 1},
		{TEXT("back down"), Default, false, 1},
	};
	for (const FCase& Case : Cases)
	{
		// The effect component from before the change is kept for comparison: growth must put a
		// new one in its place, a decrease must leave it alone.
		const UPlayerKZWParticleComponent* Before = Character->MaxHealthIncreasedParticleComponent;
		// The value is written directly and the handler then called by hand, so each row causes
		// exactly one notification.
		Health->AdjustedMaxHealth = Case.Max;
		Character->OnMaxHealthChanged(Health);
		EXPECT_EQ(Character->MaxHealthIncreasedParticleComponent != Before, Case.bNewEffect) << Case.Name;
		// Trophies add up over the rows. Going back to the default takes none away, so the last
		// row still expects 1.
		EXPECT_EQ(Activities->GetUnlockedAchievements().Num(), Case.Trophies) << Case.Name;
	}
	// Still the effect of the second row, since the third made none.
	const UPlayerKZWParticleComponent* Effect = Character->MaxHealthIncreasedParticleComponent;
	ASSERT_NE(Effect, nullptr);
	EXPECT_EQ(Effect->EffectName, FName(TEXT("Player.Health.MaxHeathUp_Spawner_WMD")));
	EXPECT_TRUE(Effect->bOwnerAsTargetPlayer && Effect->bUsePlayerMeshResource && Effect->bPlayerVelocityParam);

	APlayerTestCharacter* Remote = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	UHealthComponent* RemoteHealth = Remote->GetHealthComponent();
	// Three times the default is well past the limit of two, so only the missing control here
	// keeps the trophy back.
	RemoteHealth->AdjustedMaxHealth = RemoteHealth->GetDefaultMaxHealth() * 3.f;
	Remote->OnMaxHealthChanged(RemoteHealth);
	EXPECT_EQ(Activities->GetUnlockedAchievements().Num(), 1) << "the partner's copy earns nothing here";
}

namespace
{
	// The death test with meta-modifier definitions naming a parasite and an artefact.
	class FPlayerParasiteTrophyTest : public FPlayerDeathTest
	{
	protected:
		// Runs once before the suite's tests. The definitions list the same names and types that
		// the test gives its modifiers.
		static void SetUpTestSuite()
		{
			// Folders another suite left set would hide these definitions.
			FPaths::ResetDirectories();
			ASSERT_TRUE(LoadTestItemDefinitions(TEXT("PlayerParasiteTrophy"), TEXT(R"({ "MetaMods": { "Leech": { "Type": "Parasite" }, "Lucky": { "Type": "Artefact" } } })")));
		}

		// The definitions are shared by the whole process, so they are cleared for the suites that
		// follow.
		static void TearDownTestSuite() { ResetTestItemDefinitions(); }
	};
}

// The fifth parasite the player carries earns its trophy; the sixth does not earn it again, and
// another modifier never counts.
TEST_F(FPlayerParasiteTrophyTest, TheFifthParasiteEarnsItsTrophyOnce)
{
	// Needed before the modifiers are added, because each one may already earn the trophy when it
	// is registered.
	UActivitiesManager* Activities = CastChecked<UPlayerTestGameInstance>(GameInstance)->CreateActivitiesManager();
	const FName Trophy(TEXT("MaxParasites"));
	// Each modifier joining the character is announced to it.
	Modifier(TEXT("Lucky"), EMetaModifierType::Artefact);
	// The artefact is already on the character. Were it counted as well, the trophy would come at
	// Count 4, where none is expected yet.
	for (int32 Count = 1; Count <= 6; ++Count)
	{
		// Every round adds a separate component with the same name, so it is the number carried
		// that counts and not the number of different parasites.
		Modifier(TEXT("Leech"), EMetaModifierType::Parasite);
		// Counts how often the trophy was unlocked instead of asking whether it was, so a second
		// award at the sixth parasite would give 2 and fail.
		EXPECT_EQ(Activities->GetUnlockedAchievements().FilterByPredicate([&Trophy](FName Name) { return Name == Trophy; }).Num(), Count >= 5 ? 1 : 0)
			<< Count << " parasites";
	}
}
