#include "Components/CapsuleComponent.h"
#include "Game/Components/DeathSystemComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Components/SafeLocationComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/DamageType.h"
#include "GameFramework/WorldSettings.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"
#include "RespawnTestTypes.h"
#include "ZRNScreenBlueprintLibrary.h"

namespace
{
	// The host player hovering far from its safe location, with Health points of health.
	class FPlayerFellOutOfWorldTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Player = HostCharacter();
			Fall = Player->FindComponentByClass<UPlayerFellOutOfWorldComponent>();
			Listener = NewObject<URespawnTestListener>();
			Listener->AddToRoot();
			Fall->OnFellOutOfWorldStateChanged.AddDynamic(Listener, &URespawnTestListener::HandleFallState);
			APlayerTestBlock::Spawn(World, Safe - FVector(0.f, 0.f, 150.f), FVector(2000.f, 2000.f, 50.f));
			Player->SafeLocationComponent->Deactivate();
			Player->SafeLocationComponent->SetSafeLocationAndRotation(Safe, FRotator::ZeroRotator);
			Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
			Player->SetActorLocation(Safe + FVector(1000.f, 0.f, -2000.f));
			SetHealth(3.f);
			Step(2);
		}

		virtual void TearDown() override
		{
			Listener->RemoveFromRoot();
			FPlayerWorldTest::TearDown();
		}

		void SetHealth(float Points)
		{
			UHealthComponent* Health = Player->GetHealthComponent();
			Health->SetMaxHealth(Points);
			Health->Heal(Points, true, false, EHealType::OneTime);
		}

		void FallOut() { Player->OnFellOutOfWorld.Broadcast(GetDefault<UDamageType>()); }

		// Steps until the fall is over; the seconds it took.
		float RunFall()
		{
			const double Start = World->GetRealTimeSeconds();
			for (int32 Frame = 0; Frame < 1200 && Fall->IsHandlingFall(); ++Frame)
			{
				Step();
			}
			return static_cast<float>(World->GetRealTimeSeconds() - Start);
		}

		const FVector Safe = FVector(0.f, 0.f, 200.f);
		APlayerTestCharacter* Player = nullptr;
		UPlayerFellOutOfWorldComponent* Fall = nullptr;
		URespawnTestListener* Listener = nullptr;
	};
}

// A fall that does not kill: damage, the screen black, every control off and the player busy
// for the death system; after the first phase the player is back at its safe location facing
// the fall, invulnerable, the screen fading in; each phase is heard once and the fall ends
// within the three phases' length with everything given back.
TEST_F(FPlayerFellOutOfWorldTest, ANonLethalFallReturnsThePlayerToItsSafeLocation)
{
	FallOut();
	ASSERT_TRUE(Fall->IsHandlingFall());
	EXPECT_FLOAT_EQ(Player->GetHealthComponent()->GetHealth(), 2.f) << "0.7 of damage, a whole point";
	EXPECT_EQ(Player->GetControlFlags(), ECharacterControlFlags::DisableEverything);
	EXPECT_TRUE(UDeathSystemComponent::Get(Player)->IsActorBusy(Player));
	FallOut();
	Step(60);
	EXPECT_NEAR(UZRNScreenBlueprintLibrary::GetScreenFadeAlpha(World), 0.625f, 0.05f) << "0.5 s of delay, then 0.8 s of fade";
	const float Took = RunFall();
	EXPECT_NEAR(Took + 1.f, Fall->PreprocessDuration + Fall->ProcessDuration + Fall->PostprocessDuration, 0.05f);
	EXPECT_TRUE(Player->GetActorLocation().Equals(Safe, 20.f)) << "on the floor at its safe location";
	EXPECT_NEAR(Player->GetActorRotation().Yaw, 0.f, 0.5f) << "facing the place of the fall, which lies along +X";
	EXPECT_TRUE(Player->GetHealthComponent()->IsAlive());
	EXPECT_EQ(Player->GetControlFlags(), ECharacterControlFlags::AllowAll);
	EXPECT_FALSE(UDeathSystemComponent::Get(Player)->IsActorBusy(Player));
	EXPECT_TRUE(Player->SafeLocationComponent->IsActive()) << "the safe location follows the player again";
	const TArray<EFellOutOfWorldState> Expected = {EFellOutOfWorldState::Preprocess, EFellOutOfWorldState::Process, EFellOutOfWorldState::Postprocess,
		EFellOutOfWorldState::Completed, EFellOutOfWorldState::None};
	EXPECT_EQ(Listener->FallStates, Expected) << "a second fall event during the fall is ignored";
	Step(FMath::CeilToInt(Fall->FadeInDuration * 60.f));
	EXPECT_FLOAT_EQ(UZRNScreenBlueprintLibrary::GetScreenFadeAlpha(World), 0.f) << "faded back in from the teleport on";
}

TEST_F(FPlayerFellOutOfWorldTest, ALethalFallInSoloDiesRightAfterTheTeleport)
{
	SetHealth(1.f);
	FallOut();
	ASSERT_TRUE(Fall->DiedFromFall());
	const auto Died = [&] { return Player->GetCapsuleComponent()->GetCollisionProfileName() == FName(TEXT("PlayerDead")); };
	EXPECT_FALSE(Died()) << "the fall holds the death until the player is back";
	Step(FMath::CeilToInt(Fall->PreprocessDuration * 60.f) + 2);
	EXPECT_TRUE(Player->GetActorLocation().Equals(Safe, 20.f));
	EXPECT_TRUE(Died()) << "the player's and its controller's death ran";
	EXPECT_FALSE(Fall->IsHandlingFall()) << "completed at once";
	EXPECT_FLOAT_EQ(UZRNScreenBlueprintLibrary::GetScreenFadeAlpha(World), 1.f) << "a fatal fall leaves the screen black";
}

// Slow motion does not lengthen the phases; a stopped world holds them.
TEST_F(FPlayerFellOutOfWorldTest, SlowMotionDoesNotStretchThePhases)
{
	World->GetWorldSettings()->TimeDilation = 0.25f;
	FallOut();
	EXPECT_NEAR(RunFall(), Fall->PreprocessDuration + Fall->ProcessDuration + Fall->PostprocessDuration, 0.05f);
}

// A component that goes mid-fall closes the fall whole: controls, busy mark and screen back.
TEST_F(FPlayerFellOutOfWorldTest, EndPlayMidFallGivesEverythingBack)
{
	FallOut();
	Step(10);
	Fall->DestroyComponent();
	EXPECT_EQ(Listener->FallStates.Last(), EFellOutOfWorldState::None);
	EXPECT_EQ(Player->GetControlFlags(), ECharacterControlFlags::AllowAll);
	EXPECT_FALSE(UDeathSystemComponent::Get(Player)->IsActorBusy(Player));
	EXPECT_TRUE(Player->SafeLocationComponent->IsActive());
}

TEST_F(FPlayerFellOutOfWorldTest, AFallOfADeadOrBusyPlayerIsIgnored)
{
	UDeathSystemComponent::Get(Player)->SetActorBusy(Player, true);
	FallOut();
	EXPECT_FALSE(Fall->IsHandlingFall()) << "busy";
	UDeathSystemComponent::Get(Player)->SetActorBusy(Player, false);
	Player->GetHealthComponent()->Die();
	FallOut();
	EXPECT_FALSE(Fall->IsHandlingFall()) << "dead";
}
