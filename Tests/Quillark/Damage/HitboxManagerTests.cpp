#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "DamageWorldTest.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HitboxManagerComponent.h"
#include "Game/Components/SlowdownComponent.h"
#include "Hitbox/HitboxManagerTestAccess.h"

namespace
{
	const FName Claw(TEXT("Claw"));
	const FName ClawGroup(TEXT("ClawGroup"));

	// An attacker with one claw sphere of radius 60 at its origin, and its attacks.
	class FHitboxManagerTest : public FDamageWorldTest
	{
	protected:
		static void SetUpTestSuite() { LoadDamageTestConfig(); }

		virtual void SetUp() override
		{
			FDamageWorldTest::SetUp();
			Recorder = NewObject<UDamageTestRecorder>();
		}

		static FHitboxAttack MakeClaw(float Duration, float Cooldown = -1.f, bool bOnlyOne = true, bool bSweep = false)
		{
			FHitboxAttack Attack;
			Attack.AttackName = Claw;
			Attack.HitboxGroups = {ClawGroup};
			Attack.Duration = Duration;
			Attack.PostDamageCooldown = Cooldown;
			Attack.bOnlyHitOneActor = bOnlyOne;
			Attack.bSweepTrace = bSweep;
			Attack.DamageTarget = EDamageTarget::Player;
			Attack.DamagesList = {FMeleeDamage{UDamageTestClawType::StaticClass(), 1.f, NAME_None}};
			return Attack;
		}

		// The attacker spawned with Attacks and the claw group (plus a reference that resolves
		// to nothing), begun play.
		ADamageTestCharacter* SpawnAttacker(const TArray<FHitboxAttack>& Attacks, const FVector& Location = FVector::ZeroVector, float Radius = 60.f)
		{
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			ADamageTestCharacter* Attacker = World->SpawnActor<ADamageTestCharacter>(Params);
			Sphere = NewObject<USphereComponent>(Attacker, TEXT("ClawSphere"));
			Sphere->InitSphereRadius(Radius);
			Sphere->SetupAttachment(Attacker->GetRootComponent());
			Sphere->SetCollisionProfileName(TEXT("OverlapOnlyPawn"));
			Sphere->SetGenerateOverlapEvents(true);
			Sphere->RegisterComponent();
			FHitboxGroup Group;
			Group.GroupName = ClawGroup;
			Group.HitboxComponents.AddDefaulted_GetRef().ComponentProperty = TEXT("ClawSphere");
			Group.HitboxComponents.AddDefaulted_GetRef().ComponentProperty = TEXT("NoSuchShape");
			Manager = Attacker->GetHitboxManagerComponent();
			FHitboxManagerTestAccess::Configure(*Manager, {Group}, Attacks);
			Attacker->FinishSpawning(FTransform(Location));
			Manager->OnHitboxDamage.AddDynamic(Recorder, &UDamageTestRecorder::OnHitboxDamage);
			return Attacker;
		}

		int32 Hits() const { return Recorder->Calls.Num(); }

		UDamageTestRecorder* Recorder = nullptr;
		USphereComponent* Sphere = nullptr;
		UHitboxManagerComponent* Manager = nullptr;
	};
}

TEST_F(FHitboxManagerTest, BeginPlayBuildsTheLookupsOnceAndSwitchesTheHitboxesOff)
{
	SpawnAttacker({MakeClaw(-1.f)});
	EXPECT_TRUE(FHitboxManagerTestAccess::IsConfigurationEmpty(*Manager));
	ASSERT_NE(FHitboxManagerTestAccess::FindAttack(*Manager, Claw), nullptr);
	EXPECT_EQ(Sphere->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	Manager->AddAttackRequest(TEXT("Missing"), nullptr, nullptr);
	EXPECT_TRUE(Manager->GetPendingAttackRequests().IsEmpty()) << "an unknown attack adds nothing";

	UHitboxManagerComponent* Loose = NewObject<UHitboxManagerComponent>(World->SpawnActor<AActor>());
	Loose->RegisterComponent();
	FHitboxManagerTestAccess::AddEmptyAttack(*Loose, Claw);
	Loose->AddAttackRequest(Claw, nullptr, nullptr);
	EXPECT_EQ(Loose->GetPendingAttackRequests().Num(), 1) << "an owner without health is never stunned";
}

// A request runs from the tick after it was asked for; a duration of 0 gets one pass, -1 runs
// until removed; a negative cooldown hurts once, 0.5 again about half a second later.
TEST_F(FHitboxManagerTest, ARequestsLifeAndCooldownFollowItsAttack)
{
	struct FCase
	{
		const TCHAR* Name;
		float Duration;
		float Cooldown;
		int32 HitsIn70Frames;
		bool bRunningAfter;
	};
	const FCase Cases[] = {
		{TEXT("duration 0: one pass"), 0.f, 0.5f, 1, false},
		{TEXT("until removed, hurting once"), -1.f, -1.f, 1, true},
		{TEXT("until removed, cooling 0.5 s"), -1.f, 0.5f, 3, true},
	};
	float Offset = 0.f;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Offset += 5000.f;
		ADamageTestCharacter* Attacker = SpawnAttacker({MakeClaw(Case.Duration, Case.Cooldown)}, FVector(0.f, Offset, 0.f));
		SpawnCharacter(1000.f, Attacker->GetActorLocation() + FVector(50.f, 0.f, 0.f));
		Recorder->Calls.Reset();
		Manager->AddAttackRequest(Claw, Recorder, nullptr);
		EXPECT_FALSE(Manager->IsAttackRequested(Claw)) << "queued, not running";
		Step();
		EXPECT_TRUE(Manager->IsAttackRequested(Claw));
		EXPECT_EQ(Sphere->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
		EXPECT_EQ(Hits(), 0) << "the first pass comes a tick later";
		Step(70);
		EXPECT_EQ(Hits(), Case.HitsIn70Frames);
		EXPECT_EQ(Manager->IsAttackRequested(Claw), Case.bRunningAfter);
		Manager->RemoveAttackRequests(Recorder, NAME_None, nullptr);
		Step();
		EXPECT_FALSE(Manager->IsAttackRequested(Claw));
		EXPECT_EQ(Sphere->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
		Manager->GetOwner()->Destroy();
	}
}

TEST_F(FHitboxManagerTest, OneActorOrEveryOverlappingActorIsHitInAPass)
{
	for (const bool bOnlyOne : {true, false})
	{
		SCOPED_TRACE(bOnlyOne ? "only one" : "every one");
		Recorder->Calls.Reset();
		const FVector At(0.f, bOnlyOne ? 0.f : 5000.f, 0.f);
		SpawnAttacker({MakeClaw(-1.f, -1.f, bOnlyOne)}, At);
		SpawnCharacter(1000.f, At + FVector(50.f, 0.f, 0.f));
		SpawnCharacter(1000.f, At - FVector(50.f, 0.f, 0.f));
		Manager->AddAttackRequest(Claw, nullptr, nullptr);
		Step(10);
		EXPECT_EQ(Hits(), bOnlyOne ? 1 : 2) << "and the request cools down once";
	}
}

// Frozen (slowdown below 0.01) or stunned, a character's attacks wait or never start; a
// filtered removal spares a request queued the same frame, a removal of everything does not.
TEST_F(FHitboxManagerTest, FrozenStunnedAndRemovedRequests)
{
	ADamageTestCharacter* Attacker = SpawnAttacker({MakeClaw(-1.f)});
	Attacker->GetSlowdownComponent()->AddSlowdown(0.005f, 0.2f);
	Step();
	Manager->AddAttackRequest(Claw, Recorder, nullptr);
	Step(5);
	EXPECT_EQ(Manager->GetPendingAttackRequests().Num(), 1) << "frozen: still queued";
	Step(20);
	ASSERT_GE(Attacker->GetSlowdownComponent()->GetSlowdownFactor(), 0.01f);
	EXPECT_TRUE(Manager->IsAttackRequested(Claw));

	Manager->RemoveAttackRequests(nullptr, NAME_None, nullptr);
	Manager->AddAttackRequest(Claw, Recorder, nullptr);
	Manager->RemoveAttackRequests(Recorder, NAME_None, nullptr);
	Step();
	EXPECT_TRUE(Manager->IsAttackRequested(Claw)) << "the filter spared the queued one";
	Manager->AddAttackRequest(Claw, Recorder, nullptr);
	Manager->RemoveAttackRequests(nullptr, NAME_None, nullptr);
	Step();
	EXPECT_FALSE(Manager->IsAttackRequested(Claw));

	Attacker->GetHealthComponent()->SetStunState(ECharacterStunState::Stunned);
	Manager->AddAttackRequest(Claw, Recorder, nullptr);
	EXPECT_TRUE(Manager->GetPendingAttackRequests().IsEmpty()) << "a stunned character starts nothing";
}

TEST_F(FHitboxManagerTest, SharedHitboxesStayOnUntilTheLastRequestUsingThemEnds)
{
	FHitboxAttack Other = MakeClaw(-1.f);
	Other.AttackName = TEXT("Other");
	SpawnAttacker({MakeClaw(-1.f), Other});
	UObject* First = NewObject<UDamageTestRecorder>();
	Manager->AddAttackRequest(Claw, First, nullptr);
	Manager->AddAttackRequest(Other.AttackName, Recorder, nullptr);
	Step();
	Manager->RemoveAttackRequests(First, NAME_None, nullptr);
	Step();
	EXPECT_FALSE(Manager->IsAttackRequested(Claw));
	EXPECT_EQ(Sphere->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics) << "still used by the other request";
	Manager->RemoveAttackRequests(nullptr, Other.AttackName, nullptr);
	Step();
	EXPECT_EQ(Sphere->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
}

// The attacker jumps past a target between two passes: only a sweeping attack, which tests
// from its second pass on the path since the last tick, catches it.
TEST_F(FHitboxManagerTest, ASweepingAttackCatchesWhatItPassedThrough)
{
	for (const bool bSweep : {false, true})
	{
		SCOPED_TRACE(bSweep ? "sweep" : "overlap");
		Recorder->Calls.Reset();
		const FVector At(0.f, bSweep ? 5000.f : 0.f, 0.f);
		ADamageTestCharacter* Attacker = SpawnAttacker({MakeClaw(-1.f, -1.f, true, bSweep)}, At, 20.f);
		SpawnCharacter(1000.f, At + FVector(400.f, 0.f, 0.f));
		Manager->AddAttackRequest(Claw, nullptr, nullptr);
		Step(2);
		EXPECT_EQ(Hits(), 0) << "nothing at the start";
		Attacker->SetActorLocation(At + FVector(800.f, 0.f, 0.f));
		Step();
		EXPECT_EQ(Hits(), bSweep ? 1 : 0);
	}
}

TEST_F(FHitboxManagerTest, AnInstantAttackHitsOnceAndLeavesItsHitboxesOff)
{
	SpawnAttacker({MakeClaw(-1.f)});
	SpawnCharacter(1000.f, FVector(50.f, 0.f, 0.f));
	SpawnCharacter(1000.f, FVector(-50.f, 0.f, 0.f));
	Manager->DoAttackInstantly(Claw);
	EXPECT_EQ(Hits(), 1) << "only one actor";
	EXPECT_EQ(Sphere->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	EXPECT_FALSE(Manager->DidLastAttackDealDamage());
	Manager->DoAttackInstantly(Claw);
	EXPECT_EQ(Hits(), 2) << "no cooldown without a request";
}

// The probe sweeps the hitbox grown s cubed along the owner's facing: a wall beside the path
// that the sphere of radius 20 misses is reached by the sphere of 20 x 1.331. (The owner's body
// here lets the probe's channel through; one that blocks it answers at once, below.)
TEST_F(FHitboxManagerTest, TheCriticalDashProbesTheGrownHitboxAlongTheOwnersLine)
{
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	ADamageTestBlock* Wall = World->SpawnActor<ADamageTestBlock>(Params);
	Wall->Box->InitBoxExtent(FVector(100.f, 50.f, 100.f));
	Wall->FinishSpawning(FTransform(FVector(300.f, 50.f + 24.f, 0.f)));
	ADamageTestCharacter* Attacker = SpawnAttacker({MakeClaw(-1.f)}, FVector::ZeroVector, 20.f);
	Attacker->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_GameTraceChannel12, ECR_Ignore);
	Step();
	EXPECT_FALSE(Manager->IsCriticalDashAvailable()) << "no attack coming";
	Manager->AddImpendingAttack(Claw);
	Manager->AddImpendingAttack(Claw);
	Step();
	EXPECT_TRUE(Manager->IsCriticalDashAvailable());
	Manager->RemoveImpendingAttack(Claw);
	Step();
	EXPECT_TRUE(Manager->IsCriticalDashAvailable()) << "announced twice, withdrawn once";
	Manager->RemoveImpendingAttack(Claw);
	Step();
	EXPECT_FALSE(Manager->IsCriticalDashAvailable());
}

// The probe ignores nothing, not even its owner: from inside an owner's body that blocks the
// probe's channel it is a blocking hit at its start, with nothing ahead; a body that lets the
// channel through leaves the answer to what lies ahead (nothing here).
TEST_F(FHitboxManagerTest, AnOwnersBodyThatBlocksTheProbeMakesTheCriticalDashAvailable)
{
	ADamageTestCharacter* Attacker = SpawnAttacker({MakeClaw(-1.f)}, FVector(0.f, 0.f, 2000.f), 20.f);
	UCapsuleComponent* Body = Attacker->GetCapsuleComponent();
	Manager->AddImpendingAttack(Claw);
	struct FCase
	{
		const TCHAR* What;
		ECollisionResponse Response;
		ECollisionEnabled::Type Collision;
		bool bAvailable;
	};
	const FCase Cases[] = {
		{TEXT("a body that blocks the channel"), ECR_Block, ECollisionEnabled::QueryAndPhysics, true},
		{TEXT("a body that overlaps it"), ECR_Overlap, ECollisionEnabled::QueryAndPhysics, false},
		{TEXT("a body that ignores it"), ECR_Ignore, ECollisionEnabled::QueryAndPhysics, false},
		{TEXT("a blocking body queries do not see"), ECR_Block, ECollisionEnabled::PhysicsOnly, false},
	};
	for (const FCase& Case : Cases)
	{
		Body->SetCollisionEnabled(Case.Collision);
		Body->SetCollisionResponseToChannel(ECC_GameTraceChannel12, Case.Response);
		Step();
		EXPECT_EQ(Manager->IsCriticalDashAvailable(), Case.bAvailable) << TCHAR_TO_UTF8(Case.What);
		// What the probe's sweep itself finds, for the same start.
		FHitResult Hit;
		const bool bSweepHits = World->SweepSingleByChannel(Hit, Attacker->GetActorLocation(), Attacker->GetActorLocation() + FVector(500.f, 0.f, 0.f), FQuat::Identity,
			ECC_GameTraceChannel12, FCollisionShape::MakeSphere(20.f * 1.331f));
		EXPECT_EQ(bSweepHits, Case.bAvailable) << "the sweep agrees: " << TCHAR_TO_UTF8(Case.What);
	}
}
