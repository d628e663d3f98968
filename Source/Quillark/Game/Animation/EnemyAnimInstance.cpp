/*
 * Turns the registered enemy and the local player's camera into a hit reaction strength, an
 * animation tick option for the mesh and the side of the body a hit landed on. The camera-based
 * results go through GetLocalCamera, whose true result also guarantees a live EnemyCharacter, so
 * callers may dereference it without another check. RegisterOwner has to run first, as it alone
 * sets that pointer here.
 */
#include "Game/Animation/EnemyAnimInstance.h"

#include "CorvainGameplayStatics.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"

namespace
{
	const FName CinematicEnemyTag(TEXT("CinematicEnemy"));
	// Drawn within this many seconds counts as seen.
	constexpr float RecentlyRenderedTolerance = 0.2f;
}

void UEnemyAnimInstance::RegisterOwner(ACorvainCharacter* InCharacter, UAnimationMessagingComponent* InMessagingComponent)
{
	// The cast leaves null for an owner that is not an AEnemyBase. It is set before Super, so
	// overrides reached from there would already see the new enemy.
	EnemyCharacter = Cast<AEnemyBase>(InCharacter);
	Super::RegisterOwner(InCharacter, InMessagingComponent);
}

bool UEnemyAnimInstance::HasLiveEnemy() const
{
	return EnemyCharacter != nullptr && IsValid(EnemyCharacter) && !EnemyCharacter->IsActorBeingDestroyed();
}

bool UEnemyAnimInstance::GetLocalCamera(const APlayerCharacter*& OutPlayer, FVector& OutCamera) const
{
	OutPlayer = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	// OutPlayer is already filled when this fails, while OutCamera stays untouched.
	// ChooseTickOption relies on the former to test for a cinematic without a live enemy.
	if (!IsValid(OutPlayer) || OutPlayer->IsActorBeingDestroyed() || !HasLiveEnemy())
	{
		return false;
	}
	FRotator CameraRotation;
	OutPlayer->GetCameraTransform(OutCamera, CameraRotation);
	return true;
}

void UEnemyAnimInstance::CalculateHitReactionIntensity()
{
	const APlayerCharacter* Player = nullptr;
	FVector Camera;
	if (!GetLocalCamera(Player, Camera))
	{
		HitReactionIntensity = 1.f;
		return;
	}
	const float VMin = HitReactionIntensity_ValueRange.Min;
	const float VMax = HitReactionIntensity_ValueRange.Max;
	if (VMin == VMax)
	{
		HitReactionIntensity = VMin;
		return;
	}
	const float Distance = FVector::Dist(Camera, EnemyCharacter->GetActorLocation());
	const float DMin = HitReactionIntensity_DistanceRange.Min;
	const float DMax = HitReactionIntensity_DistanceRange.Max;
	// An empty range is a step at its one distance rather than 0/0.
	const float T = DMin == DMax ? (Distance >= DMax ? 1.f : 0.f) : FMath::Clamp((Distance - DMin) / (DMax - DMin), 0.f, 1.f);
	// With the default ranges, a camera 1250 units away gives T = 0.25 and an intensity of 0.25.
	// With distances given as 5000 to 0 both differences turn negative and T becomes 0.75.
	HitReactionIntensity = VMin + (VMax - VMin) * T;
}

void UEnemyAnimInstance::EvaluateOptimization()
{
	if (USkeletalMeshComponent* Mesh = GetOwningComponent())
	{
		Mesh->VisibilityBasedAnimTickOption = ChooseTickOption();
	}
}

EVisibilityBasedAnimTickOption UEnemyAnimInstance::ChooseTickOption() const
{
	if (bHasActiveRequest)
	{
		return EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;
	}
	const APlayerCharacter* Player = nullptr;
	FVector Camera = FVector::ZeroVector;
	const bool bHasCamera = GetLocalCamera(Player, Camera);
	const AActor* OwningActor = GetOwningActor();
	// Tests Player rather than bHasCamera, because this case needs neither a camera position nor
	// EnemyCharacter.
	if (IsValid(Player) && Player->IsInCinematicMode() && OwningActor != nullptr && OwningActor->ActorHasTag(CinematicEnemyTag))
	{
		return EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;
	}
	const USkeletalMeshComponent* Mesh = GetOwningComponent();
	if (Mesh != nullptr && Mesh->WasRecentlyRendered(RecentlyRenderedTolerance))
	{
		return EVisibilityBasedAnimTickOption::OnlyTickMontagesWhenNotRendered;
	}
	// bHasCamera must come first, as it guards the EnemyCharacter dereference. Squared distances
	// spare a root: at 500 units, 250000 is below the default 600 squared, 360000.
	if (bHasCamera && FVector::DistSquared(Camera, EnemyCharacter->GetActorLocation()) < FMath::Square(MinDistanceToOptimize))
	{
		return EVisibilityBasedAnimTickOption::OnlyTickMontagesWhenNotRendered;
	}
	return AnimTickWhenOptimized;
}

bool UEnemyAnimInstance::WasHitOnRightHalfOfBody(FVector ImpactPoint) const
{
	if (!HasLiveEnemy())
	{
		return false;
	}
	const USceneComponent* Root = EnemyCharacter->GetRootComponent();
	return WasHitOnRightHalfOfBodyAtRot(ImpactPoint, Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator);
}

bool UEnemyAnimInstance::WasHitOnRightHalfOfBodyAtRot(FVector ImpactPoint, FRotator ForwardRotation) const
{
	if (!HasLiveEnemy())
	{
		return false;
	}
	const USceneComponent* Root = EnemyCharacter->GetRootComponent();
	const FVector Centre = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	// The rotation's Y axis is its right vector. Facing +X from the origin, a hit at (0, 30, 0)
	// gives 30 and is right; (0, -30, 0) gives -30 and is not.
	return FVector::DotProduct(ImpactPoint - Centre, FRotationMatrix(ForwardRotation).GetScaledAxis(EAxis::Y)) > 0.f;
}
