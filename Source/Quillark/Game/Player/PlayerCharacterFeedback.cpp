// What the player character publishes every frame for content to follow: the sound engine's
// movement parameters, the material parameters of both players' places, the particle globals;
// and the foot-down relays of the animation.

#include "Game/Player/PlayerCharacter.h"

#include "AkComponent.h"
#include "AkGameplayStatics.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"

namespace PlayerFeedback
{
	const FName PlayerVelocity(TEXT("Player_Velocity"));
	// The per-actor parameters go straight to the character's sound component, by their text.
	const FString Velocity(TEXT("Velocity"));
	const FString JumpForce(TEXT("Player_JumpForce"));
	const FString LandingVelocity(TEXT("Player_LandingVelocity"));
	const FString ThrusterPower(TEXT("Player_ThrusterPower"));
	const FName JetsIntensity(TEXT("JetsIntensity"));
	const FName LocationLocal(TEXT("PlayerCharacterLocation_Local"));
	const FName LocationRemote(TEXT("PlayerCharacterLocation_Remote"));
	const FName CharacterCount(TEXT("PlayerCharacterCount"));

	// 0 to 100; below 0 and not a number give 0.
	float Percent(float Fraction)
	{
		// The fraction is capped before it is scaled, so 0.25 gives 25 and 1.5 gives 100. The
		// callers divide by tweakable values; a positive number over zero is infinite and gives
		// 100, and zero over zero is not a number and gives 0.
		return Fraction > 0.f ? FMath::Min(Fraction, 1.f) * 100.f : 0.f;
	}

	FLinearColor RootLocation(const AActor& Actor)
	{
		const USceneComponent* Root = Actor.GetRootComponent();
		return FLinearColor(Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector);
	}
}

void APlayerCharacter::UpdateMaterialParameters(float DeltaSeconds)
{
	using namespace PlayerFeedback;
	Super::UpdateMaterialParameters(DeltaSeconds);
	UWorld* World = GetWorld();
	// Both players' characters run this on every machine but share one collection instance per
	// world. Only the one that has been locally controlled may write, or the partner's copy would
	// overwrite the local location with its own.
	if (!bHasBeenLocallyControlled || !IsValid(GlobalMaterialParams) || !IsValid(World))
	{
		return;
	}
	UMaterialParameterCollectionInstance* Instance = World->GetParameterCollectionInstance(GlobalMaterialParams);
	if (Instance == nullptr)
	{
		return;
	}
	Instance->SetVectorParameterValue(LocationLocal, RootLocation(*this));
	const APlayerCharacter* Other = UCorvainGameplayStatics::GetOtherPlayerCharacter(this, this);
	const bool bOtherLive = IsValid(Other);
	if (bOtherLive)
	{
		Instance->SetVectorParameterValue(LocationRemote, RootLocation(*Other));
	}
	// Without a live partner the remote location keeps its last value, so content must check this
	// count before using it.
	Instance->SetScalarParameterValue(CharacterCount, bOtherLive ? 2.f : 1.f);
}

void APlayerCharacter::UpdateSoundMovementParameters(float DeltaSeconds)
{
	using namespace PlayerFeedback;
	const float Speed = RealizedVelocity.Size();
	if (IsLocallyControlled() && IsPlayerControlled())
	{
		// A null actor sets the parameter globally, one value for the whole machine, so only this
		// machine's own player may send it. It goes out before the check of the sound component
		// and does not depend on it.
		UAkGameplayStatics::SetRTPCValue(nullptr, Speed, 0, nullptr, PlayerVelocity);
	}
	if (!IsValid(Sounds) || !Sounds->IsRegistered())
	{
		return;
	}
	const UWorld* World = GetWorld();
	const float HeldFor = bPressedJump && World != nullptr ? World->GetTimeSeconds() - JumpStartTime : 0.f;
	const float FullInput = PlayerMovementTweakables::JumpNewFullInputMin.Get();
	// The vertical landing speed is negative in a fall, so threshold and speed are compared by
	// magnitude: with a threshold of -1000, landing at -500 gives 50.
	const float HardLanding = FMath::Abs(PlayerMovementTweakables::JumpHardLandVelocityThreshold.Get());
	float Jets = 0.f;
	if (IsValid(PlayerAnimInstance))
	{
		PlayerAnimInstance->GetCurveValue(JetsIntensity, Jets);
	}
	Sounds->SetRTPCValue(nullptr, Speed, 0, Velocity);
	Sounds->SetRTPCValue(nullptr, Percent(HeldFor / FullInput), 0, JumpForce);
	// The member and the parameter name are both called LandingVelocity. Unqualified, the name
	// means the member, so the parameter's is spelled out with its namespace.
	Sounds->SetRTPCValue(nullptr, Percent(FMath::Abs(this->LandingVelocity.Z) / HardLanding), 0, PlayerFeedback::LandingVelocity);
	Sounds->SetRTPCValue(nullptr, Percent(Jets), 0, ThrusterPower);
}

// Passes the character along, so a listener bound to both players can tell whose foot came down.
void APlayerCharacter::AnimationReportLeftFootDown()
{
	NotifyAnimLeftFootDown.Broadcast(this);
}

void APlayerCharacter::AnimationReportRightFootDown()
{
	NotifyAnimRightFootDown.Broadcast(this);
}
