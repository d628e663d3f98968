#include "EnemyWorldTest.h"

#include "AkComponent.h"
#include "AnalyticsProviderRecording.h"
#include "Analytics.h"
#include "Components/CapsuleComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Enemies/EnemyMessageManager.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "ZRNTweakableRegistry.h"
#include "Private/MapFileLoader.h"
#include "EngineUtils.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "GameFramework/Controller.h"
#include "GameFramework/WorldSettings.h"
#include "UObject/UnrealType.h"

namespace
{
	using FEnemyDeathTest = FEnemyWorldTest;

	// A hit of Damage on an enemy by Instigator (the player's gun, a hazard...).
	FCorvainDamageEvent HitBy(AActor* Instigator, float Damage, float LocalMultiplier = 1.f)
	{
		FCorvainDamageEvent Event;
		Event.Descriptor.Damage = Damage;
		Event.Descriptor.DamageTarget = static_cast<uint8>(EDamageTarget::Enemy);
		Event.DamageInstigatorActor = Instigator;
		Event.DamageSource = Instigator;
		Event.LocalDamageMultiplier = LocalMultiplier;
		return Event;
	}

	// The death and damage news, analytics and sounds an enemy's hits and death give.
	class FEnemyDeathNewsTest : public FEnemyWorldTest
	{
	protected:
		void SetUp() override
		{
			FEnemyWorldTest::SetUp();
			Analytics = MakeShared<FAnalyticsProviderRecording>();
			FAnalytics::Get().SetDefaultConfiguredProvider(Analytics);
		}

		void TearDown() override
		{
			FAnalytics::Get().ResetDefaultConfiguredProvider();
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
			FEnemyWorldTest::TearDown();
		}


		TSharedPtr<FAnalyticsProviderRecording> Analytics;
	};


	// The manager's kill and death news, each enemy as told.
	struct FDeathRecorders
	{
		UEnemyTestRecorder* Killed;
		UEnemyTestRecorder* Deaths;
	};

	FDeathRecorders RecordDeaths(AEnemyManager* EnemyManager)
	{
		const FDeathRecorders Recorders{NewObject<UEnemyTestRecorder>(), NewObject<UEnemyTestRecorder>()};
		EnemyManager->OnEnemyKilled.AddDynamic(Recorders.Killed, &UEnemyTestRecorder::OnEnemy);
		EnemyManager->OnEnemyDeath.AddDynamic(Recorders.Deaths, &UEnemyTestRecorder::OnEnemy);
		return Recorders;
	}

	bool IsInTickManager(AEnemyManager* Manager, const AEnemyBase* Enemy)
	{
		return Manager->GetEnemyTickManager().GetEntries().FindByPredicate([Enemy](const FEnemyTickTrackerEntry& Entry) { return Entry.Enemy == Enemy; }) != nullptr;
	}
}

TEST_F(FEnemyDeathTest, ADeadEnemyLeavesTheManagerOnceLetsGoStopsBlockingAndGoesAfterItsLifeSpan)
{
	AEnemyManager* EnemyManager = Manager();
	const FDeathRecorders Recorders = RecordDeaths(EnemyManager);
	UEnemyTestRecorder* Killed = Recorders.Killed;
	UEnemyTestRecorder* Deaths = Recorders.Deaths;
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	AEnemyTestEnemy* Other = SpawnEnemy(FVector(0.f, 300.f, 0.f));
	AController* Controller = Enemy->GetController();
	ASSERT_NE(Controller, nullptr);
	ULockOnTargetComponent* LockOnTarget = Enemy->GetLockOnTargetComponent();
	ASSERT_TRUE(IsValid(LockOnTarget));
	Step();

	Enemy->GetHealthComponent()->Die();
	EXPECT_EQ(Killed->Enemies, TArray<AEnemyBase*>({Enemy}));
	EXPECT_EQ(Deaths->Enemies, TArray<AEnemyBase*>({Enemy}));
	EXPECT_EQ(EnemyManager->GetEnemies(), TArray<AEnemyBase*>({Other}));
	EXPECT_FALSE(Enemy->IsAddedToEnemyManager());
	EXPECT_TRUE(IsInTickManager(EnemyManager, Enemy)) << "kept for its death until its end of play";
	EXPECT_EQ(Enemy->GetController(), nullptr);
	EXPECT_EQ(Controller->GetPawn(), nullptr);
	EXPECT_EQ(Enemy->GetCapsuleComponent()->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	EXPECT_FALSE(IsValid(LockOnTarget)) << "no aim assist, lock-on or snap picks the body";
	EXPECT_TRUE(IsValid(Other->GetLockOnTargetComponent()));

	Step(50);
	EXPECT_TRUE(IsValid(Enemy)) << "still there within its second";
	Step(20);
	EXPECT_FALSE(IsValid(Enemy));
	EXPECT_FALSE(IsInTickManager(EnemyManager, Enemy));
	EXPECT_EQ(Killed->Enemies.Num(), 1) << "its end of play announces no second kill";
	EXPECT_TRUE(IsValid(Other));
	EXPECT_TRUE(IsInTickManager(EnemyManager, Other));
}

TEST_F(FEnemyDeathTest, AnEnemyBelowTheWorldsKillHeightDiesOnceAndCountsAsKilled)
{
	World->GetWorldSettings()->KillZ = -1000.f;
	const FDeathRecorders Told = RecordDeaths(Manager());
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	AEnemyTestEnemy* Other = SpawnEnemy(FVector(0.f, 300.f, 0.f));
	Step(5);
	EXPECT_TRUE(Told.Killed->Enemies.IsEmpty()) << "no one above the kill height falls out";

	// Fallen through the floor: it dies at once and leaves the room's count.
	Enemy->SetActorLocation(FVector(0.f, 0.f, -1200.f));
	Step();
	EXPECT_EQ(Told.Deaths->Enemies, TArray<AEnemyBase*>({Enemy}));
	EXPECT_EQ(Told.Killed->Enemies, TArray<AEnemyBase*>({Enemy}));
	EXPECT_FALSE(Enemy->GetHealthComponent()->IsAlive());
	EXPECT_EQ(Manager()->GetEnemies(), TArray<AEnemyBase*>({Other}));
	Step(30);
	EXPECT_EQ(Told.Killed->Enemies.Num(), 1);
	EXPECT_EQ(Told.Deaths->Enemies.Num(), 1);
	EXPECT_TRUE(IsValid(Other));
}

TEST_F(FEnemyDeathTest, AnEnemyThatKeepsItsControllerOnDeathKeepsIt)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* Spawned) {
		const FProperty* Keep = AEnemyBase::StaticClass()->FindPropertyByName(TEXT("bUnpossessOnDeath"));
		ASSERT_NE(Keep, nullptr);
		Keep->ImportText_InContainer(TEXT("False"), Spawned, Spawned, 0);
	});
	AController* Controller = Enemy->GetController();
	ASSERT_NE(Controller, nullptr);
	Enemy->GetHealthComponent()->Die();
	EXPECT_EQ(Enemy->GetController(), Controller);
	EXPECT_FALSE(Manager()->GetEnemies().Contains(Enemy));
}

// Enemies placed in a map are numbered in the file's order as they load, whatever the order
// they begin play or die in.
TEST_F(FEnemyDeathTest, PlacedEnemiesTakeTheirIDsInTheMapsOrder)
{
	const uint32 Before = AEnemyManager::GetNewEnemyID(World);
	ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World, TEXT(
		"[Actor Placed_B]\nClass=EnemyTestEnemy\nLocation=(X=100)\n"
		"[Actor Placed_A]\nClass=EnemyTestEnemy\nLocation=(X=200)\n"
		"[Actor Placed_C]\nClass=EnemyTestEnemy\nLocation=(X=300)\n"), TEXT("Placed.ini")));
	TMap<FString, int32> IDs;
	for (TActorIterator<AEnemyTestEnemy> It(World); It; ++It)
	{
		IDs.Add(It->GetName(), It->GetSignedEnemyID());
	}
	ASSERT_EQ(IDs.Num(), 3);
	EXPECT_EQ(IDs[TEXT("Placed_B")], static_cast<int32>(Before + 1));
	EXPECT_EQ(IDs[TEXT("Placed_A")], static_cast<int32>(Before + 2));
	EXPECT_EQ(IDs[TEXT("Placed_C")], static_cast<int32>(Before + 3));
	EXPECT_EQ(SpawnEnemy()->GetSignedEnemyID(), -1) << "a spawned enemy takes its ID from its spawner";
}

// A player's kill tells the enemies within the death radius at the end of the frame and sends no
// analytics; a kill by anything else is reported with what dealt it.
TEST_F(FEnemyDeathNewsTest, APlayersKillIsNewsToEnemiesNearbyAndOtherKillsAreReported)
{
	APlayerCharacter* Player = PlaceHost(FVector(-3000.f, 0.f, 0.f));
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	UEnemyTestRecorder* Near = Listening(SpawnEnemy(FVector(5000.f, 0.f, 0.f)));
	UEnemyTestRecorder* Far = Listening(SpawnEnemy(FVector(5001.f, 0.f, 0.f)));
	ASSERT_TRUE(UCorvainDamageUtil::ApplyCorvainPointDamage(Enemy, HitBy(Player, 1e6f), FHitResult()));
	ASSERT_FALSE(Enemy->GetHealthComponent()->IsAlive());
	EXPECT_TRUE(Near->Messages.IsEmpty()) << "news waits for the end of the frame";
	Step();
	ASSERT_EQ(Near->Messages.Num(), 1) << "the radius's edge counts";
	EXPECT_EQ(Near->Messages[0].MsgType, EEnemyMessageType::EnemyDeath);
	EXPECT_EQ(Near->Messages[0].Sender, Enemy);
	EXPECT_EQ(Near->Messages[0].RelevantActors, TArray<AActor*>({Player}));
	EXPECT_TRUE(Far->Messages.IsEmpty());
	EXPECT_TRUE(Analytics->FindEvents(TEXT("enemy_died")).IsEmpty()) << "a player's kill";

	struct FCase
	{
		const TCHAR* Name;
		bool bInstigator;
		bool bSource;
		const TCHAR* Expected;
	};
	AActor* Hazard = World->SpawnActor<AActor>();
	const FCase Cases[] = {
		{TEXT("a hazard"), true, true, nullptr},
		{TEXT("a source without instigator"), false, true, nullptr},
		{TEXT("nothing known"), false, false, TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		Analytics->Events.Reset();
		AEnemyTestEnemy* Victim = SpawnEnemy(FVector(0.f, 2000.f, 0.f));
		FCorvainDamageEvent Kill = HitBy(Hazard, 1e6f);
		Kill.DamageInstigatorActor = Case.bInstigator ? Hazard : nullptr;
		Kill.DamageSource = Case.bSource ? Hazard : nullptr;
		ASSERT_TRUE(UCorvainDamageUtil::ApplyCorvainPointDamage(Victim, Kill, FHitResult())) << Case.Name;
		const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Died = Analytics->FindEvents(TEXT("enemy_died"));
		ASSERT_EQ(Died.Num(), 1) << Case.Name;
		const FString Expected = Case.Expected != nullptr ? FString(Case.Expected) : Hazard->GetName();
		const TArray<FAnalyticsEventAttribute>& Attributes = Died[0]->Attributes;
		ASSERT_GE(Attributes.Num(), 6) << Case.Name;
		EXPECT_EQ(Attributes[0].AttrName, TEXT("damage_source"));
		EXPECT_EQ(Attributes[0].GetValue(), Expected) << Case.Name;
		EXPECT_EQ(Attributes[1].AttrName, TEXT("enemy_type"));
		EXPECT_EQ(Attributes[1].GetValue(), Victim->GetClass()->GetName());
		EXPECT_EQ(Attributes[2].AttrName, TEXT("bool:avenge_enemy"));
		EXPECT_EQ(Attributes[3].AttrName, TEXT("{}:world_pos"));
		EXPECT_EQ(Attributes[3].GetValue(), TEXT("\"float:x\":0,\"float:y\":2000,\"float:z\":0"));
	}
}

// A player's hit tells enemies within the damage radius; hit sounds come at most every 0.15 s,
// the time stamp moving on even without a sound, and a multiplied hit plays the critical sound.
TEST_F(FEnemyDeathNewsTest, HitsAreNewsNearbyAndTheirSoundsAreSpacedOut)
{
	APlayerCharacter* Player = PlaceHost(FVector(-3000.f, 0.f, 0.f));
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	UEnemyTestRecorder* Near = Listening(SpawnEnemy(FVector(1500.f, 0.f, 0.f)));
	UEnemyTestRecorder* Far = Listening(SpawnEnemy(FVector(1501.f, 0.f, 0.f)));
	Enemy->HitSfx = SoundNamed(TEXT("Play_Hit"));
	Enemy->CritHitSfx = SoundNamed(TEXT("Play_CritHit"));
	Step(30);

	struct FCase
	{
		const TCHAR* Name;
		int32 FramesBefore;
		float Multiplier;
		bool bSound;
		const TCHAR* Expected;
	};
	// 60 frames a second: 6 frames is 0.1 s, 10 frames 0.167 s.
	const FCase Cases[] = {
		{TEXT("a first hit"), 0, 1.f, true, TEXT("Play_Hit")},
		{TEXT("0.1 s later"), 6, 1.f, false, nullptr},
		{TEXT("0.167 s after the first"), 4, 1.f, true, TEXT("Play_Hit")},
		{TEXT("a weak spot"), 10, 2.f, true, TEXT("Play_CritHit")},
	};
	for (const FCase& Case : Cases)
	{
		Step(Case.FramesBefore);
		const int32 Before = Posted(Enemy).Num();
		UCorvainDamageUtil::ApplyCorvainPointDamage(Enemy, HitBy(Player, 0.01f, Case.Multiplier), FHitResult());
		const TArray<FString> After = Posted(Enemy);
		ASSERT_EQ(After.Num(), Before + (Case.bSound ? 1 : 0)) << TCHAR_TO_UTF8(Case.Name);
		if (Case.bSound)
		{
			EXPECT_EQ(After.Last(), Case.Expected) << TCHAR_TO_UTF8(Case.Name);
		}
	}
	Step();
	EXPECT_EQ(Near->Messages.Num(), 4) << "every hit by a player is news";
	EXPECT_EQ(Near->Messages.Last().MsgType, EEnemyMessageType::EnemyTookDamage);
	EXPECT_TRUE(Far->Messages.IsEmpty());

	// Without a sound to play the time stamp still moves: a sound set 0.1 s later stays silent.
	Enemy->HitSfx = nullptr;
	Step(10);
	UCorvainDamageUtil::ApplyCorvainPointDamage(Enemy, HitBy(Player, 0.01f), FHitResult());
	Enemy->HitSfx = SoundNamed(TEXT("Play_Hit"));
	Step(6);
	const int32 Before = Posted(Enemy).Num();
	UCorvainDamageUtil::ApplyCorvainPointDamage(Enemy, HitBy(Player, 0.01f), FHitResult());
	EXPECT_EQ(Posted(Enemy).Num(), Before);

	// The damage flash only with its tweakable.
	EXPECT_NE(Enemy->GetDamageFlashPhase(), 1.f) << "no flash without the tweakable";
	EnemyTweakables::EnableDamageFlash.GetMutable() = true;
	UCorvainDamageUtil::ApplyCorvainPointDamage(Enemy, HitBy(Player, 0.01f), FHitResult());
	EXPECT_EQ(Enemy->GetDamageFlashPhase(), 1.f);
	EXPECT_EQ(Enemy->GetDamageFlashColor(), FColor::White);
}

// A death stops the enemy's loops and plays its death cry, which outlives the body.
TEST_F(FEnemyDeathNewsTest, DeathStopsTheLoopForItsAggressionAndPlaysTheCry)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	Enemy->PassiveIdleLoopSfxStop = SoundNamed(TEXT("Stop_PassiveLoop"));
	Enemy->KilledSfx = SoundNamed(TEXT("Play_Killed"));
	Enemy->GetHealthComponent()->Die();
	const TArray<FString> Names = Posted(Enemy);
	const int32 Cry = Names.Find(TEXT("Play_Killed"));
	ASSERT_GE(Cry, 1);
	EXPECT_EQ(Names[Cry - 1], TEXT("Stop_PassiveLoop")) << "the loop stops first";
	EXPECT_FALSE(Enemy->GetSoundsComponent()->StopWhenOwnerDestroyed);
}

// An enemy that awards clarity gives it to this machine's player when it dies, and the player's
// state tells the host.
TEST_F(FEnemyDeathNewsTest, ADeathAwardsItsClarityToTheLocalPlayer)
{
	APlayerCharacter* Player = PlaceHost(FVector(-3000.f, 0.f, 0.f));
	UCorvainSocialManager* Social = UCorvainSocialManager::Get(World);
	ASSERT_NE(Social, nullptr);
	ACorvainPlayerState* State = Player->GetPlayerState<ACorvainPlayerState>();
	ASSERT_NE(State, nullptr);
	const float Before = Social->GetClarity();
	AEnemyTestEnemy* Plain = SpawnEnemy();
	AEnemyTestEnemy* Awarding = SpawnEnemy(FVector(0.f, 500.f, 0.f));
	// Content sets it in the enemy's defaults.
	FProperty* Award = AEnemyBase::StaticClass()->FindPropertyByName(TEXT("ClarityAwardedOnDeath"));
	ASSERT_NE(Award, nullptr);
	*Award->ContainerPtrToValuePtr<int32>(Awarding) = 2;

	ASSERT_TRUE(UCorvainDamageUtil::ApplyCorvainPointDamage(Plain, HitBy(Player, 1e6f), FHitResult()));
	EXPECT_FLOAT_EQ(Social->GetClarity(), Before);
	EXPECT_TRUE(Analytics->FindEvents(TEXT("clarity_change")).IsEmpty());

	ASSERT_TRUE(UCorvainDamageUtil::ApplyCorvainPointDamage(Awarding, HitBy(Player, 1e6f), FHitResult()));
	Step();
	EXPECT_FLOAT_EQ(Social->GetClarity(), Before + 2.f);
	EXPECT_EQ(Analytics->FindEvents(TEXT("clarity_change")).Num(), 1);
	EXPECT_FLOAT_EQ(State->Clarity, Before + 2.f);
}
