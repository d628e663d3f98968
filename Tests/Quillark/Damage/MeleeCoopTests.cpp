// A co-op client's sword as the arena gives it: the client swings at once, the host's copy follows
// the client's moves, each enemy takes one hit an attack on the host, and the host uses the keys
// of the client's predicted effects in the order they were pushed; what a hostile client sends
// beside its swing changes nothing on the host.
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Damage/DamageCoopTest.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_Melee.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Weapons/MeleeAttack.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/WeaponTweakables.h"
#include "GameplayEffect.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// The client's player on a floor, armed with the arena's sword on both machines, with two
	// enemies side by side in front of it.
	class FMeleeCoopTest : public FDamageCoopTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			FDamageCoopTest::ConfigureNetPair(InOptions);
			// Not a generated map: enemies join the enemy manager as they begin play.
			InOptions.MapName = TEXT("MeleeCoop");
			InOptions.MapText = TEXT("[Box Floor]\nLocation=(X=0.000000,Y=0.000000,Z=-10.000000)\nExtent=(X=5000.000000,Y=5000.000000,Z=10.000000)\n");
		}

		virtual void SetUp() override
		{
			FPaths::SetProjectContentDir(FString::Printf(TEXT("%s/Content/"), QUILLARK_SOURCE_DIR));
			SavedDisableCombos = WeaponTweakables::MeleeDisableCombos.Get();
			WeaponTweakables::MeleeDisableCombos.GetMutable() = false;
			// The host's frame counter advances once a host frame, as the host loop does, so that
			// the single-update guard lets one of the client's moves a frame through.
			BeforePeerTick = [](bool bServer) {
				if (bServer)
				{
					++GFrameCounter;
				}
			};
			FDamageCoopTest::SetUp();
			UClass* Sword = LoadClass<AMeleeWeaponBase>(nullptr, TEXT("/Game/Weapons/BP_ArenaSword.BP_ArenaSword_C"));
			ASSERT_NE(Sword, nullptr);
			Remote = ClientPawnOnServer();
			Local = ClientPC()->GetPawn<APlayerCharacter>();
			HostPawn()->SetActorLocation(FVector(-2000.f, 2000.f, 100.f));
			for (APlayerCharacter* Pawn : {Remote, Local})
			{
				Pawn->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
			}
			Remote->CollectWeaponClass(Sword, true);
			HostSword = Remote->CurrentMeleeWeapon;
			ASSERT_NE(HostSword, nullptr);
			ASSERT_TRUE(StepUntil([&] { return IsValid(Local->CurrentMeleeWeapon) && Local->bIsGrounded; }));
			ClientSword = Local->CurrentMeleeWeapon;
			// The effects each attack start applies: the client predicts them under a key it pushes.
			for (AMeleeWeaponBase* Weapon : {HostSword, ClientSword})
			{
				Weapon->UntilInterruptGameplayEffects = {UGameplayEffect::StaticClass()};
			}
			Second = ServerWorld->SpawnActor<ADamageTestEnemy>(FVector(500.f, 300.f, 100.f), FRotator::ZeroRotator);
			ASSERT_NE(ReplicateToClient<ADamageTestEnemy>(Second), nullptr);
			// Within the blade's reach from where the client stands.
			const FVector Front = Remote->GetActorLocation() + Remote->GetActorForwardVector() * 160.f;
			const FVector Side = Remote->GetActorRightVector() * 45.f;
			Enemy->SetActorLocation(Front - Side);
			Second->SetActorLocation(Front + Side);
			Step(10);
		}

		virtual void TearDown() override
		{
			WeaponTweakables::MeleeDisableCombos.GetMutable() = SavedDisableCombos;
			FDamageCoopTest::TearDown();
			// The content folder set above would outlive the suite and hide a later suite's project folder.
			FPaths::ResetDirectories();
		}

		float HealthOf(const ADamageTestEnemy* Target) const { return Target->GetHealthComponent()->GetHealth(); }

		// One enemy straight ahead, far enough for the sword to carry the client to it (the other
		// out of its reach), and the client's melee started at it: the approach is running.
		void StartApproach()
		{
			Second->SetActorLocation(Remote->GetActorLocation() + FVector(0.f, 4000.f, 0.f));
			Enemy->SetActorLocation(Remote->GetActorLocation() + Remote->GetActorForwardVector() * 700.f);
			Step(10);
			Forward = Local->GetActorForwardVector();
			Start = Local->GetActorLocation();
			ASSERT_TRUE(ClientSword->RequestMeleeStart(1));
			ASSERT_TRUE(ClientSword->IsMovingToTarget() && ClientSword->HasTarget());
			StrikeStart = ClientSword->GetStrikeStartLocation();
			ASSERT_GT(FVector::Dist2D(StrikeStart, Start), 200.f);
		}

		// Steps while the client's approach runs; the furthest the client's pawn was pulled back
		// along its way.
		float StepThroughApproach()
		{
			float Furthest = 0.f;
			float WorstSetBack = 0.f;
			for (int32 Frame = 0; Frame < 120 && ClientSword->IsMovingToTarget(); ++Frame)
			{
				Step();
				++ApproachFrames;
				const float Progress = FVector::DotProduct(Local->GetActorLocation() - Start, Forward);
				WorstSetBack = FMath::Max(WorstSetBack, Furthest - Progress);
				Furthest = FMath::Max(Furthest, Progress);
			}
			return WorstSetBack;
		}

		FVector Forward = FVector::ForwardVector;
		FVector Start = FVector::ZeroVector;
		FVector StrikeStart = FVector::ZeroVector;
		// The client's frames of the approach so far, one move each.
		int32 ApproachFrames = 0;

		APlayerCharacter* Remote = nullptr;
		APlayerCharacter* Local = nullptr;
		AMeleeWeaponBase* HostSword = nullptr;
		AMeleeWeaponBase* ClientSword = nullptr;
		ADamageTestEnemy* Second = nullptr;
		bool SavedDisableCombos = true;
	};
}

TEST_F(FMeleeCoopTest, AThreePressComboPlaysOnTheClientAtOnceAndHitsEachEnemyOnceAnAttackOnTheHost)
{
	ASSERT_TRUE(ClientSword->RequestMeleeStart(1));
	EXPECT_TRUE(ClientSword->IsInMelee() && ClientSword->IsMeleeMontageActive()) << "the client's swing starts before the host hears of it";
	EXPECT_FALSE(HostSword->IsInMelee());
	ClientSword->OnComboButtonPressed();
	ClientSword->OnComboButtonPressed();
	EXPECT_EQ(ClientSword->GetQueuedComboPresses(), 2);

	// Each frame: the drops of each enemy's health on the host and of its copy on the client (which
	// predicts its own hits), whether the host's copy is in melee, and the keys the host holds.
	const ADamageTestEnemy* ClientCopies[] = {ClientCopy<ADamageTestEnemy>(Enemy), ClientCopy<ADamageTestEnemy>(Second)};
	TMap<const ADamageTestEnemy*, int32> Drops;
	TMap<const ADamageTestEnemy*, float> Last;
	const ADamageTestEnemy* const Watched[] = {Enemy, Second, ClientCopies[0], ClientCopies[1]};
	for (const ADamageTestEnemy* Target : Watched)
	{
		Last.Add(Target, HealthOf(Target));
	}
	bool bHostFollowed = false;
	// The client's hits stop its own pawn; the host's copy follows the client's slowed moves.
	bool bClientStopped = false;
	bool bHostCopyStopped = false;
	TArray<int16> KeysSeen;
	bool bKeysInOrder = true;
	for (int32 Frame = 0; Frame < 240 && (ClientSword->IsInMelee() || HostSword->IsInMelee() || Frame < 30); ++Frame)
	{
		Step();
		bClientStopped |= Local->CustomTimeDilation < 1.f;
		bHostCopyStopped |= Remote->CustomTimeDilation < 1.f;
		bHostFollowed |= HostSword->IsInMelee() && ClientSword->IsInMelee();
		const TArray<FPredictionKey>& Pending = HostSword->GetPendingPredictionKeys();
		for (int32 Index = 0; Index < Pending.Num(); ++Index)
		{
			bKeysInOrder &= Index == 0 || Pending[Index - 1].Current < Pending[Index].Current;
			if (!KeysSeen.Contains(Pending[Index].Current))
			{
				KeysSeen.Add(Pending[Index].Current);
			}
		}
		for (TPair<const ADamageTestEnemy*, float>& Entry : Last)
		{
			const float Health = HealthOf(Entry.Key);
			Drops.FindOrAdd(Entry.Key) += Health < Entry.Value ? 1 : 0;
			Entry.Value = Health;
		}
	}
	EXPECT_FALSE(ClientSword->IsInMelee());
	EXPECT_FALSE(HostSword->IsInMelee()) << "the host's copy ends when the moves stop carrying the melee";
	EXPECT_EQ(ClientSword->GetAttackSerial(), 3) << "three presses, three attacks";
	EXPECT_TRUE(bHostFollowed) << "the host's copy runs beside the client's, started by the client's melee bits";
	EXPECT_EQ(HostSword->GetAttackSerial(), 3) << "the host's copy runs the client's whole combo";
	EXPECT_TRUE(bKeysInOrder) << "the host holds the client's keys in the order they were pushed";
	EXPECT_TRUE(bClientStopped) << "the client's hits stop its pawn on its machine";
	EXPECT_FALSE(bHostCopyStopped) << "its pawn on the host is not stopped a second time: the host would cut its moves short";
	// Each of the host's three starts takes the oldest key for its start's effects: none is left.
	EXPECT_EQ(HostSword->GetPendingPredictionKeys().Num(), 0);
	EXPECT_GE(KeysSeen.Num(), 2) << "the later starts' keys waited on the host for their attacks";
	EXPECT_GE(Drops.FindRef(ClientCopies[0]), 2) << "the target is hit by most of the combo";
	for (int32 Index = 0; Index < 2; ++Index)
	{
		const ADamageTestEnemy* Target = Index == 0 ? Enemy : Second;
		EXPECT_EQ(Drops.FindRef(Target), Drops.FindRef(ClientCopies[Index])) << *Target->GetName() << ": one hit on the host for each attack that hit it on the client";
	}
}

TEST_F(FMeleeCoopTest, KeyFloodsAndHitsOutOfReachChangeNothingOnTheHost)
{
	AServerRelay* Relay = Cast<ACorvainPlayerController>(ClientPC())->ServerRelay;
	ASSERT_NE(Relay, nullptr);
	for (int16 Value = 1; Value <= 1000; ++Value)
	{
		FPredictionKey Key;
		Key.Current = Value;
		ClientSword->ServerPushAttackPredictionKey(Key);
	}
	Step(5);
	EXPECT_EQ(HostSword->GetPendingPredictionKeys().Num(), AMeleeWeaponBase::MaxPendingPredictionKeys) << "a thousand keys keep the newest sixteen";

	Second->SetActorLocation(Remote->GetActorLocation() + FVector(0.f, 3000.f, 0.f));
	Step(5);
	const float Before = HealthOf(Second);
	FCorvainDamageEvent Hit(nullptr, 6, 15.f, 0.f, Second->GetActorLocation(), nullptr, NAME_None, ClientSword, ClientPC(), Local);
	Hit.Descriptor.SourceType = EDamageSourceType::Melee;
	Hit.FiringEventId = 1;
	Relay->ServerSendDamage(ClientCopy<ADamageTestEnemy>(Second)->GetHealthComponent(), Hit);
	Step(5);
	EXPECT_EQ(HealthOf(Second), Before) << "a hit 3000 units from the client's pawn is dropped";
}

TEST_F(FMeleeCoopTest, TheHostCarriesTheClientsPawnAlongItsApproach)
{
	StartApproach();
	const float WorstSetBack = StepThroughApproach();
	EXPECT_FALSE(ClientSword->IsMovingToTarget());
	EXPECT_LT(FVector::Dist2D(Local->GetActorLocation(), StrikeStart), 1.f) << "the client's approach reaches its strike start";
	EXPECT_LT(WorstSetBack, 1.f) << "no correction of the host's pulls the client back along its way";
	Step(10);
	EXPECT_LT(FVector::Dist2D(Remote->GetActorLocation(), Local->GetActorLocation()), 1.f) << "the host moved the client's pawn as the client did";
}

TEST_F(FMeleeCoopTest, ACorrectionDuringTheApproachLetsTheApproachGoOn)
{
	StartApproach();
	const float TimeOut = ClientSword->GetMoveTimeRemaining();
	Step(3);
	ApproachFrames = 3;
	ASSERT_TRUE(HostSword->IsMovingToTarget() && ClientSword->IsMovingToTarget());
	// The host finds the client's pawn a little further along than the client has it: the client
	// takes the correction and replays its moves from there.
	Remote->SetActorLocation(Remote->GetActorLocation() + Forward * 20.f);
	const FVector Before = Local->GetActorLocation();
	StepThroughApproach();
	EXPECT_GT(FVector::DotProduct(Local->GetActorLocation() - Before, Forward), 100.f) << "the approach went on after the correction";
	EXPECT_LT(FVector::Dist2D(Local->GetActorLocation(), StrikeStart), 1.f) << "and reached its strike start";
	EXPECT_NEAR(ClientSword->GetMoveTimeRemaining(), TimeOut - ApproachFrames * DeltaSeconds, 1e-3f) << "the replayed moves' time is not counted twice";
	Step(10);
	EXPECT_LT(FVector::Dist2D(Remote->GetActorLocation(), Local->GetActorLocation()), 1.f);
}

TEST_F(FMeleeCoopTest, TheHostsCopyChargesAtTheLevelItGrantedAndLetsGoWhenTheClientDoes)
{
	FCorvainGameplayAbilityBindInfo Info;
	Info.GameplayAbilityClass = UGameplayAbility_Melee::StaticClass();
	Info.AbilityLevel = 2;
	UCorvainAbilitySystemComponent* HostAbilities = UCorvainAbilityBlueprintLibrary::FindCorvainAbilitySystem(Remote);
	ASSERT_TRUE(UCorvainAbilitySystemComponent::GrantGameplayAbility(HostAbilities, Info));
	FGameplayAbilitySpec* Granted = HostAbilities->FindAbilitySpecFromClass(UGameplayAbility_Melee::StaticClass());
	ASSERT_NE(Granted, nullptr);
	// A charged slash whose strike holds in its looping "Charge" section until let go, then
	// plays its "Attack" section.
	UMeleeAttack* Charged = NewObject<UMeleeAttack>(GetTransientPackage());
	Charged->AnimMontageMove = HostSword->AttackSetIdle.AttackData[0].Attack->AnimMontageMove;
	UAnimMontage* Strike = NewObject<UAnimMontage>(Charged);
	Strike->SequenceLength = 1.f;
	Strike->AddAnimCompositeSection(TEXT("Charge"), 0.f);
	Strike->AddAnimCompositeSection(TEXT("Attack"), 0.5f);
	Strike->CompositeSections[0].NextSectionName = TEXT("Charge");
	Charged->AnimMontageAttack = Strike;
	for (AMeleeWeaponBase* Weapon : {HostSword, ClientSword})
	{
		for (FMeleeAttackSet* Set : {&Weapon->AttackSetIdle, &Weapon->AttackSetMoving})
		{
			Set->ChargedAttackEnabled = true;
			Set->ChargedAttack.Attack = Charged;
			Set->ChargeMinTime = 0.4f;
		}
	}
	struct FCase
	{
		const TCHAR* Name;
		int32 GrantedLevel;
		// Frames of 1/60 s the client holds the button.
		int32 HeldFrames;
		bool bPlainAttackOnRelease;
	};
	const FCase Cases[] = {
		{TEXT("let go once the charge is ready: the charged strike goes on"), 2, 45, false},
		{TEXT("let go early: the plain first attack replaces the charge"), 2, 12, true},
		{TEXT("the host granted level 1: its copy never charges"), 1, 45, false},
	};
	for (const FCase& Case : Cases)
	{
		Granted->Level = Case.GrantedLevel;
		// The client's own machine believes in level 2 whatever the host granted.
		ASSERT_TRUE(ClientSword->RequestMeleeStart(2)) << Case.Name;
		ASSERT_TRUE(ClientSword->IsCharging()) << Case.Name;
		int32 Held = 0;
		for (; Held < Case.HeldFrames && !HostSword->IsInMelee(); ++Held)
		{
			Step();
		}
		ASSERT_TRUE(HostSword->IsInMelee()) << Case.Name;
		Step(Case.HeldFrames - Held);
		EXPECT_EQ(HostSword->IsCharging(), Case.GrantedLevel >= 2) << Case.Name << ": the host's copy charges only at the level it granted";
		const int32 ClientSerial = ClientSword->GetAttackSerial();
		const int32 HostSerial = HostSword->GetAttackSerial();
		ClientSword->OnMeleeButtonReleased();
		EXPECT_FALSE(ClientSword->IsCharging()) << Case.Name;
		EXPECT_EQ(ClientSword->GetAttackSerial() - ClientSerial, Case.bPlainAttackOnRelease ? 1 : 0) << Case.Name;
		EXPECT_TRUE(StepUntil([&] { return !HostSword->IsCharging(); }, 30)) << Case.Name << ": the host's copy lets go with the client";
		Step(5);
		EXPECT_EQ(HostSword->GetAttackSerial() - HostSerial, Case.bPlainAttackOnRelease ? 1 : 0) << Case.Name << ": judged by the host's own count of the hold";
		ClientSword->EndMelee(0.1f, false);
		ASSERT_TRUE(StepUntil([&] { return !HostSword->IsInMelee() && !ClientSword->IsOnCooldown(); }, 120)) << Case.Name;
	}
}
