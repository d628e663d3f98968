#include "EnemyWorldTest.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainNames.h"
#include "Engine/CollisionProfile.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyDeathBehaviorCondition.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Enemies/RagdollEnemyDeathBehavior.h"
#include "Game/Enemies/StandardEnemyDeathBehavior.h"
#include "KZWParticleComponent.h"
#include "Logging/CapturedLog.h"
#include "ZRNTweakableRegistry.h"

namespace
{
	using ESkelCall = ESkeletalMeshPhysicsCallKind;

	class FEnemyDeathBehaviorTest : public FEnemyWorldTest
	{
	protected:
		// The game's collision profiles (the ragdoll's among them) for this test only: the other
		// enemy tests run without any.
		void SetUp() override
		{
			SavedProjectDir = FPaths::ProjectDir();
			SavedEngineIni = GEngineIni;
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			FEnemyWorldTest::SetUp();
		}

		void TearDown() override
		{
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
			FEnemyWorldTest::TearDown();
			GEngineIni = SavedEngineIni;
			FPaths::SetProjectDir(SavedProjectDir);
			UCollisionProfile::Get()->LoadProfileConfig();
		}

		template <typename T>
		static T* AddBehavior(AEnemyTestEnemy* Enemy, int32 Priority = 0)
		{
			T* Behavior = NewObject<T>(Enemy);
			Behavior->Priority = Priority;
			Behavior->RegisterComponent();
			return Behavior;
		}

		// An enemy with one behaviour of T, set up by Configure before the enemy begins play.
		template <typename T>
		T* SpawnWith(TFunction<void(T&)> Configure = nullptr)
		{
			T* Made = nullptr;
			Enemy = SpawnEnemy(FVector::ZeroVector, [&Made, &Configure](AEnemyTestEnemy* Spawned) {
				Made = AddBehavior<T>(Spawned);
				if (Configure)
				{
					Configure(*Made);
				}
			});
			return Made;
		}

		// The killing hit: landed at Impact, travelling along Direction.
		void Kill(const FVector& Impact = FVector::ZeroVector, const FVector& Direction = FVector::ZeroVector, float Damage = 10.f)
		{
			FCorvainDamageEvent Event;
			Event.Descriptor.Damage = Damage;
			Event.ImpactPoint = Impact;
			Event.DamageDirection = Direction;
			Enemy->GetHealthComponent()->OnDeath.Broadcast(Enemy, Event);
		}

		static void TickBehavior(UEnemyDeathBehaviorBase& Behavior, float Delta) { Behavior.TickComponent(Delta, LEVELTICK_All, nullptr); }

		TArray<FSkeletalMeshPhysicsCall> PhysicsCalls(ESkelCall Kind) const
		{
			TArray<FSkeletalMeshPhysicsCall> Found;
			for (const FSkeletalMeshPhysicsCall& Call : Enemy->GetMesh()->GetPhysicsCalls().ToArray())
			{
				if (Call.Kind == Kind)
				{
					Found.Add(Call);
				}
			}
			return Found;
		}

		static float FloatParameter(const UKZWParticleComponent* Effect, const TCHAR* Name)
		{
			const FKZWParticleArgValue* Value = Effect->FindParameter(Name);
			return Value != nullptr ? Value->GetFloat() : -12345.f;
		}

		AEnemyTestEnemy* Enemy = nullptr;
		FString SavedProjectDir;
		FString SavedEngineIni;
	};
}

TEST_F(FEnemyDeathBehaviorTest, TheEnemyHandsItsBodyToTheHighestPriorityRunnableBehaviour)
{
	UStandardEnemyDeathBehavior* Low = nullptr;
	UStandardEnemyDeathBehavior* High = nullptr;
	URagdollEnemyDeathBehavior* Refused = nullptr;
	Enemy = SpawnEnemy(FVector::ZeroVector, [&](AEnemyTestEnemy* Spawned) {
		Low = AddBehavior<UStandardEnemyDeathBehavior>(Spawned, 1);
		Refused = AddBehavior<URagdollEnemyDeathBehavior>(Spawned, 9);
		UEnemyTestDeathCondition* No = NewObject<UEnemyTestDeathCondition>(Refused);
		No->bAnswer = false;
		Refused->Conditions = {nullptr, No};
		High = AddBehavior<UStandardEnemyDeathBehavior>(Spawned, 5);
	});
	EXPECT_EQ(Enemy->GetDeathBehaviors(), (TArray<UEnemyDeathBehaviorBase*>{Refused, High, Low}));

	Kill();
	EXPECT_EQ(Enemy->GetCurrentDeathBehavior(), High);
	EXPECT_EQ(High->GetEnemyCharacter(), Enemy);
	EXPECT_EQ(Low->GetEnemyCharacter(), nullptr);
	EXPECT_EQ(Refused->GetEnemyCharacter(), nullptr);
	EXPECT_FLOAT_EQ(Enemy->GetLifeSpan(), 5.f);
}

// Without content of their own a behaviour and a condition take only a live enemy that is not
// being destroyed.
TEST_F(FEnemyDeathBehaviorTest, TheNativeDeathTestsTakeOnlyALiveEnemy)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bEnemy;
		bool bDestroyed;
		bool bRunnable;
	};
	const FCase Cases[] = {
		{TEXT("a live enemy"), true, false, true},
		{TEXT("no enemy"), false, false, false},
		{TEXT("an enemy being destroyed"), true, true, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		AEnemyTestEnemy* Target = Case.bEnemy ? SpawnEnemy() : nullptr;
		UEnemyDeathBehaviorBase* Behavior = NewObject<UEnemyDeathBehaviorBase>(World);
		UEnemyDeathBehaviorCondition* Condition = NewObject<UEnemyTestPlainDeathCondition>(Behavior);
		if (Case.bDestroyed)
		{
			Target->Destroy();
		}
		const FCorvainDamageEvent Hit;
		EXPECT_EQ(Behavior->IsRunnable(Target, Hit), Case.bRunnable) << "the behaviour's own test";
		EXPECT_EQ(Condition->CanRunDeathBehavior(Behavior, Hit, Target), Case.bRunnable);
		Behavior->Conditions = {Condition};
		EXPECT_EQ(Behavior->IsRunnable(Target, Hit), Case.bRunnable) << "with the condition";
	}
}

TEST_F(FEnemyDeathBehaviorTest, WithoutARunnableBehaviourTheBodyRagdollsForOneSecond)
{
	URagdollEnemyDeathBehavior* Refused = SpawnWith<URagdollEnemyDeathBehavior>([](URagdollEnemyDeathBehavior& Behavior) {
		Behavior.Conditions = {NewObject<UEnemyTestDeathCondition>(&Behavior)};
		Cast<UEnemyTestDeathCondition>(Behavior.Conditions[0])->bAnswer = false;
	});
	Kill();
	EXPECT_EQ(Enemy->GetCurrentDeathBehavior(), nullptr);
	EXPECT_EQ(Refused->GetEnemyCharacter(), nullptr);
	EXPECT_TRUE(Enemy->GetMesh()->BodyInstance.IsInstanceSimulatingPhysics());
	EXPECT_FLOAT_EQ(Enemy->GetLifeSpan(), 1.f);
}

TEST_F(FEnemyDeathBehaviorTest, ALifeSpanOfZeroOrLessRemovesTheCorpseDuringSetUp)
{
	for (const float LifeSpan : {0.f, -1.f})
	{
		SpawnWith<UEnemyDeathBehaviorBase>([LifeSpan](UEnemyDeathBehaviorBase& Behavior) { Behavior.PostDeathLifeSpan = LifeSpan; });
		Kill();
		EXPECT_TRUE(!IsValid(Enemy) || Enemy->IsActorBeingDestroyed()) << LifeSpan;
	}
	UEnemyDeathBehaviorBase* Base = SpawnWith<UEnemyDeathBehaviorBase>();
	Kill();
	EXPECT_FLOAT_EQ(Enemy->GetLifeSpan(), 0.1f) << "the base's own default";
	EXPECT_TRUE(Base->IsComponentTickEnabled());
}

TEST_F(FEnemyDeathBehaviorTest, DisablingCollisionsGivesTheBodyTheRagdollProfileAndTheCapsuleNone)
{
	SpawnWith<UEnemyDeathBehaviorBase>([](UEnemyDeathBehaviorBase& Behavior) { Behavior.DisableCollisions = true; });
	Kill();
	EXPECT_EQ(Enemy->GetMesh()->GetCollisionProfileName(), CorvainEnemiesNames::Ragdoll) << *Enemy->GetMesh()->GetCollisionProfileName().ToString();
	EXPECT_TRUE(Enemy->GetMesh()->IsPhysicsCollisionEnabled()) << "the profile is known to the collision settings";
	EXPECT_EQ(Enemy->GetCapsuleComponent()->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
}

TEST_F(FEnemyDeathBehaviorTest, TheRagdollIsPushedAwayFromTheImpactAsAVelocityChange)
{
	struct FCase
	{
		FVector Impact;
		FVector Expected;
	};
	const FCase Cases[] = {
		{FVector(-100.f, 0.f, 0.f), FVector(800.f, 0.f, 0.f)},
		{FVector(0.f, 30.f, 40.f), FVector(0.f, -480.f, -640.f)},
		{FVector(0.f, 0.f, 0.f), FVector::ZeroVector},
	};
	for (const FCase& Case : Cases)
	{
		SpawnWith<URagdollEnemyDeathBehavior>();
		Kill(Enemy->GetActorLocation() + Case.Impact);
		EXPECT_TRUE(Enemy->GetMesh()->BodyInstance.IsInstanceSimulatingPhysics());
		EXPECT_TRUE(Enemy->GetMesh()->GetPhysicsLinearVelocity().IsZero());
		const TArray<FSkeletalMeshPhysicsCall> Impulses = PhysicsCalls(ESkelCall::Impulse);
		ASSERT_EQ(Impulses.Num(), 1);
		EXPECT_TRUE(Impulses[0].Vector.Equals(Case.Expected, 0.01f)) << *Impulses[0].Vector.ToString();
		EXPECT_TRUE(Impulses[0].bFlag) << "a velocity change";
		EXPECT_TRUE(Impulses[0].BoneName.IsNone());
	}
}

// With the defaults: ragdoll on the first tick, effects after 3 s, the body hidden 3 frames
// later, the corpse gone 5 s after death.
TEST_F(FEnemyDeathBehaviorTest, TheStandardDeathRagdollsPlaysItsEffectsHidesTheBodyAndGoes)
{
	UStandardEnemyDeathBehavior* Behavior = SpawnWith<UStandardEnemyDeathBehavior>([](UStandardEnemyDeathBehavior& Standard) { Standard.DeathPfx = TEXT("fx_death"); });
	Kill();
	ASSERT_EQ(Behavior->GetDeathPCs().Num(), 1);
	UKZWParticleComponent* Effect = Behavior->GetDeathPCs()[0];
	EXPECT_EQ(Effect->GetFName(), FName(TEXT("DeathKZWParticle_0")));
	EXPECT_EQ(Effect->GetNumActivations(), 0) << "made inactive at death";
	EXPECT_FALSE(Enemy->GetMesh()->BodyInstance.IsInstanceSimulatingPhysics());

	Step();
	EXPECT_TRUE(Behavior->HasTriggeredRagdoll());
	EXPECT_TRUE(Enemy->GetMesh()->BodyInstance.IsInstanceSimulatingPhysics());
	EXPECT_EQ(Enemy->GetMesh()->GetCollisionProfileName(), CorvainEnemiesNames::Ragdoll) << *Enemy->GetMesh()->GetCollisionProfileName().ToString();

	while (!Behavior->HasTriggeredPfx() && Behavior->GetRunningTime() < 4.f)
	{
		Step();
	}
	EXPECT_NEAR(Behavior->GetRunningTime(), 3.f, 0.02f);
	EXPECT_EQ(Effect->GetNumActivations(), 1);
	EXPECT_EQ(Enemy->GetMesh()->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	Step(2);
	EXPECT_TRUE(Enemy->GetMesh()->IsVisible());
	Step();
	EXPECT_FALSE(Enemy->GetMesh()->IsVisible());
	EXPECT_TRUE(Effect->IsVisible()) << "the effect takes the body's place";
	EXPECT_FALSE(Enemy->GetActorEnableCollision());

	while (IsValid(Enemy) && Behavior->GetRunningTime() < 6.f)
	{
		Step();
	}
	EXPECT_FALSE(IsValid(Enemy));
}

TEST_F(FEnemyDeathBehaviorTest, TriggersFireOnlyPastTheirWaitTimes)
{
	UStandardEnemyDeathBehavior* Behavior = SpawnWith<UStandardEnemyDeathBehavior>([](UStandardEnemyDeathBehavior& Standard) { Standard.RagdollWaitTime = 1.f; });
	Kill();
	TickBehavior(*Behavior, 1.f);
	EXPECT_FALSE(Behavior->HasTriggeredRagdoll()) << "not at exactly its wait time";
	TickBehavior(*Behavior, 2.f);
	EXPECT_TRUE(Behavior->HasTriggeredRagdoll());
	EXPECT_FALSE(Behavior->HasTriggeredPfx()) << "not at exactly 3.0";
	TickBehavior(*Behavior, 0.001f);
	EXPECT_TRUE(Behavior->HasTriggeredPfx());
	EXPECT_EQ(PhysicsCalls(ESkelCall::SimulatePhysics).Num(), 1) << "each trigger runs once";
}

TEST_F(FEnemyDeathBehaviorTest, DeathEventsTriggerOnceAndOnlyTheFirstEffectsEventSetsTheDuration)
{
	UStandardEnemyDeathBehavior* Behavior = SpawnWith<UStandardEnemyDeathBehavior>([](UStandardEnemyDeathBehavior& Standard) {
		Standard.bAutoTriggerPfx = false;
		Standard.bAutoTriggerRagdoll = false;
		Standard.DeathPfx = TEXT("fx_death");
	});
	Kill();
	Behavior->HandleDeathEvent(EEnemyDeathEvent::EnableEffects, 2.f);
	Behavior->HandleDeathEvent(EEnemyDeathEvent::EnableEffects, 7.f);
	Behavior->HandleDeathEvent(EEnemyDeathEvent::EnableRagdoll, 0.f);
	Behavior->HandleDeathEvent(EEnemyDeathEvent::EnableRagdoll, 0.f);
	Behavior->HandleDeathEvent(static_cast<EEnemyDeathEvent>(7), 9.f);
	EXPECT_FLOAT_EQ(Behavior->DeathPfxDuration, 2.f);
	EXPECT_EQ(Behavior->GetDeathPCs()[0]->GetNumActivations(), 1);
	EXPECT_EQ(PhysicsCalls(ESkelCall::SimulatePhysics).Num(), 1);
	EXPECT_EQ(Behavior->GetHideCharacterMeshFrameCountdown(), 3);
}

TEST_F(FEnemyDeathBehaviorTest, EffectsAreMadeForEveryNamedEffectWithTheHitTheBodyAndTheColour)
{
	UStandardEnemyDeathBehavior* Behavior = SpawnWith<UStandardEnemyDeathBehavior>([](UStandardEnemyDeathBehavior& Standard) {
		Standard.DeathPfxs = {NAME_None, TEXT("fx_a"), TEXT("fx_b")};
		Standard.DeathPfxMeshResource = TEXT("body");
		Standard.AudioParams.CollisionEventRadius = 1.f;
		Standard.AudioParams.ContinuousEventRadius = 2.f;
		Standard.AudioParams.EventAmount = 3.f;
		Standard.AudioParams.VelocityThreshold = 4.f;
		Standard.AudioParams.bDebugDraw = true;
	});
	FEnemyParticleColorOverrideSettings Colors;
	FParticleColorOverride Red;
	Red.bUseOverride = true;
	Red.Color = FColor::Red;
	Colors.Colors.Add(EEnemyParticleColorType::Death, Red);
	Enemy->SetParticleColors(Colors);
	Enemy->SetActorLocation(FVector(10.f, 20.f, 30.f));
	Kill();
	const TArray<UKZWParticleComponent*>& Effects = Behavior->GetDeathPCs();
	ASSERT_EQ(Effects.Num(), 2) << "an empty name makes nothing";
	EXPECT_EQ(Effects[0]->GetFName(), FName(TEXT("DeathKZWParticle_0"))) << "nor takes a number";
	EXPECT_EQ(Effects[1]->GetEffectName(), FName(TEXT("fx_b")));
	const UKZWParticleComponent* Effect = Effects[0];
	EXPECT_EQ(Effect->GetAttachParent(), Enemy->GetMesh());
	EXPECT_EQ(Effect->FindSkeletalMeshComponent(TEXT("body")), Enemy->GetMesh());
	EXPECT_EQ(Effect->FindParameter(TEXT("hit_pos"))->GetVector(), FVector(10.f, 20.f, 30.f)) << "no impact: the root";
	EXPECT_TRUE(Effect->FindParameter(TEXT("hit_dir"))->GetVector().Equals(Enemy->GetActorForwardVector())) << "no direction: the root's forward";
	EXPECT_FLOAT_EQ(FloatParameter(Effect, TEXT("lifetime")), 5.f);
	EXPECT_EQ(Effect->FindParameter(TEXT("user_data"))->Value, FVector4(1.f, 2.f, 3.f, 1.f));
	EXPECT_EQ(Effect->FindParameter(TEXT("user_data2"))->Value, FVector4(4.f, 0.f, 0.f, 0.f));
	EXPECT_FLOAT_EQ(FloatParameter(Effect, TEXT("vel_multiplier")), 1.f);
	EXPECT_EQ(Effect->FindParameter(TEXT("color"))->Value, FVector4(1.f, 0.f, 0.f, 1.f));
	EXPECT_FLOAT_EQ(FloatParameter(Effect, TEXT("phase")), 0.f);
	EXPECT_EQ(Effect->OptionFlags & 1, 1);

	SpawnWith<UStandardEnemyDeathBehavior>([](UStandardEnemyDeathBehavior& Standard) { Standard.DeathPfx = TEXT("fx"); });
	Kill(FVector(5.f, 0.f, 0.f), FVector(0.f, 1.f, 0.f));
	const UKZWParticleComponent* Hit = Cast<UStandardEnemyDeathBehavior>(Enemy->GetCurrentDeathBehavior())->GetDeathPCs()[0];
	EXPECT_EQ(Hit->FindParameter(TEXT("hit_pos"))->GetVector(), FVector(5.f, 0.f, 0.f));
	EXPECT_EQ(Hit->FindParameter(TEXT("hit_dir"))->GetVector(), FVector(0.f, 1.f, 0.f));
	EXPECT_EQ(Hit->FindParameter(TEXT("color")), nullptr) << "no override, no colour";
}

TEST_F(FEnemyDeathBehaviorTest, ThePhaseCountsEffectRunsAndAZeroDurationLeavesIt)
{
	struct FCase
	{
		float Duration;
		float ExpectedPhase;
	};
	for (const FCase& Case : {FCase{0.5f, 5.f}, FCase{0.f, 0.f}})
	{
		UStandardEnemyDeathBehavior* Behavior = SpawnWith<UStandardEnemyDeathBehavior>([&Case](UStandardEnemyDeathBehavior& Standard) {
			Standard.DeathPfx = TEXT("fx");
			Standard.DeathPfxDuration = Case.Duration;
		});
		Kill();
		TickBehavior(*Behavior, 2.5f);
		EXPECT_FLOAT_EQ(FloatParameter(Behavior->GetDeathPCs()[0], TEXT("phase")), Case.ExpectedPhase) << Case.Duration << " (not clamped)";
	}
}

TEST_F(FEnemyDeathBehaviorTest, TheRagdollImpulseFromDamageFollowsTheHitUnlessItHasNoDirection)
{
	struct FCase
	{
		FVector Direction;
		bool bAtLocation;
		ESkelCall Kind;
		FVector Expected;
	};
	const FCase Cases[] = {
		{FVector(0.f, 0.f, 2.f), true, ESkelCall::ImpulseAtLocation, FVector(0.f, 0.f, 50.f)},
		{FVector(3.f, 0.f, 0.f), false, ESkelCall::Impulse, FVector(50.f, 0.f, 0.f)},
		{FVector::ZeroVector, true, ESkelCall::ImpulseAtLocation, FVector::ZeroVector},
	};
	for (const FCase& Case : Cases)
	{
		SpawnWith<UStandardEnemyDeathBehavior>([&Case](UStandardEnemyDeathBehavior& Standard) {
			Standard.bApplyImpulseFromDamage = true;
			Standard.bApplyImpulseAtDamageLocation = Case.bAtLocation;
			Standard.ImpulseForcePerDamage = 2.f;
			Standard.MinRagdollImpulse = 50.f;
		});
		Kill(FVector(1.f, 2.f, 3.f), Case.Direction, 10.f);
		Step();
		const TArray<FSkeletalMeshPhysicsCall> Impulses = PhysicsCalls(Case.Kind);
		if (Case.Expected.IsZero())
		{
			EXPECT_TRUE(Impulses.IsEmpty()) << "a zero direction pushes nothing";
			EXPECT_TRUE(PhysicsCalls(ESkelCall::Impulse).IsEmpty());
			continue;
		}
		ASSERT_EQ(Impulses.Num(), 1) << *Case.Direction.ToString();
		EXPECT_TRUE(Impulses[0].Vector.Equals(Case.Expected)) << *Impulses[0].Vector.ToString();
		EXPECT_EQ(Impulses[0].Location, Case.bAtLocation ? FVector(1.f, 2.f, 3.f) : FVector::ZeroVector);
		EXPECT_EQ(PhysicsCalls(ESkelCall::AngularVelocity).Num(), 1) << "zeroed on ragdoll start";
	}
}

TEST_F(FEnemyDeathBehaviorTest, ACorpseWaitingForItsDeathAnimationGoesOnlyWhenTheRequestEnds)
{
	struct FCase
	{
		EAnimationRequestEventType Event;
		bool bEnds;
	};
	const FCase Cases[] = {
		{EAnimationRequestEventType::RequestBegan, false},
		{EAnimationRequestEventType::RequestFulfilled, true},
		{EAnimationRequestEventType::RequestCancelled, true},
		{EAnimationRequestEventType::RequestDeclined, true},
	};
	for (const FCase& Case : Cases)
	{
		UStandardEnemyDeathBehavior* Behavior = SpawnWith<UStandardEnemyDeathBehavior>([](UStandardEnemyDeathBehavior& Standard) { Standard.bWaitingForAnimRequest = true; });
		Kill();
		EXPECT_FLOAT_EQ(Enemy->GetLifeSpan(), 0.f);
		TickBehavior(*Behavior, 4.f);
		EXPECT_FALSE(Behavior->HasTriggeredRagdoll());
		EXPECT_FALSE(Behavior->HasTriggeredPfx());
		IAnimationRequestSource::Execute_HandleAnimationRequestEvent(Behavior, nullptr, Case.Event);
		EXPECT_EQ(Enemy->GetLifeSpan() > 0.f, Case.bEnds) << static_cast<int32>(Case.Event);
		EXPECT_EQ(Behavior->bWaitingForAnimRequest, !Case.bEnds);
	}
}

TEST_F(FEnemyDeathBehaviorTest, ACorpseWhoseDeathAnimationNeverAnswersGoesAfterTheFallbackTimeWithAWarning)
{
	UStandardEnemyDeathBehavior* Behavior = SpawnWith<UStandardEnemyDeathBehavior>([](UStandardEnemyDeathBehavior& Standard) { Standard.bWaitingForAnimRequest = true; });
	Kill();
	FCapturedLog Log(TEXT("LogQuillark"));
	TickBehavior(*Behavior, 9.9f);
	EXPECT_FLOAT_EQ(Enemy->GetLifeSpan(), 0.f) << "still waiting within the fallback time";
	TickBehavior(*Behavior, 0.2f);
	EXPECT_FLOAT_EQ(Enemy->GetLifeSpan(), 5.f);
	EXPECT_FALSE(Behavior->bWaitingForAnimRequest);
	EXPECT_EQ(Log.CountLinesWith("has not ended"), 1);
	TickBehavior(*Behavior, 0.1f);
	EXPECT_EQ(Log.CountLinesWith("has not ended"), 1) << "said once";
	EXPECT_TRUE(Behavior->HasTriggeredRagdoll()) << "the body goes on as without the wait";

	EnemyTweakables::DeathAnimRequestFallbackTime.GetMutable() = 0.f;
	UStandardEnemyDeathBehavior* Patient = SpawnWith<UStandardEnemyDeathBehavior>([](UStandardEnemyDeathBehavior& Standard) { Standard.bWaitingForAnimRequest = true; });
	Kill();
	TickBehavior(*Patient, 100.f);
	EXPECT_TRUE(Patient->bWaitingForAnimRequest) << "0 switches the fallback off";
}
