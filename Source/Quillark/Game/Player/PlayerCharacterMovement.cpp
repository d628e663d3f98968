// What the player movement asks of the character: the dash and focus-aim states, and
// the mesh offset that hides the capsule's sudden moves.

#include "Game/Player/PlayerCharacter.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/FocusAimComponent.h"
#include "Game/Components/PlayerMovementTweakables.h"

// Reports the dash and focus-aim states, and shifts the mesh away from the capsule before easing
// it home. SetRelativeMeshOffset stores the shift in MeshOffset, UpdateMeshOffset shrinks it by
// DeltaSeconds, and ResetMeshOffset ends it. MeshOffset is relative to MeshBaseRelativeLocation,
// so the two are added whenever the mesh is placed.
bool APlayerCharacter::IsDashing() const
{
	return DashAbilityComponent->IsDashing();
}

bool APlayerCharacter::IsFocusAiming() const
{
	return IsValid(FocusAimComponent) && FocusAimComponent->IsFocusAiming();
}

bool APlayerCharacter::SetRelativeMeshOffset(FVector Offset, bool bLocalSpace, float InterpSpeed, bool bAdditive, bool bConstantInterp)
{
	USkeletalMeshComponent* CharacterMesh = GetMesh();
	// A replacing offset of length 1 or less is ignored and the current one stays; additive ones
	// pass, since small steps build up.
	if (!HasActorBegunPlay() || CharacterMesh == nullptr || (Offset.SizeSquared() <= 1.f && !bAdditive))
	{
		return bConstantInterp;
	}
	FVector Local = bLocalSpace ? Offset : GetActorQuat().UnrotateVector(Offset);
	if (bAdditive)
	{
		Local += MeshOffset;
	}
	const FVector2D Limit = PlayerMovementTweakables::MeshOffsetMax.Get();
	const float Horizontal = FVector2D(Local.X, Local.Y).Size();
	if (Horizontal > Limit.X)
	{
		// Scaling both axes keeps the direction: with a limit of 30, (30,40) has length 50, scale
		// 0.6, and becomes (18,24).
		const float Scale = Limit.X < 1e-4f ? 0.f : Limit.X / Horizontal;
		Local.X *= Scale;
		Local.Y *= Scale;
	}
	Local.Z = FMath::Clamp(Local.Z, -Limit.Y, Limit.Y);
	CharacterMesh->SetRelativeLocationAndRotation(MeshBaseRelativeLocation + Local, CharacterMesh->GetRelativeRotation().GetNormalized());
	MeshOffset = Local;
	bMeshOffsetConstantInterp = bConstantInterp;
	MeshOffsetInterpSpeed = InterpSpeed;
	return bConstantInterp;
}

void APlayerCharacter::UpdateMeshOffset(float DeltaSeconds)
{
	USkeletalMeshComponent* CharacterMesh = GetMesh();
	if (CharacterMesh == nullptr || MeshOffset.IsNearlyZero(1e-4f))
	{
		return;
	}
	// Stays zero when the spring is off and the speed is not positive, so the mesh snaps home on
	// this update.
	FVector NewOffset = FVector::ZeroVector;
	if (PlayerMovementTweakables::MeshOffsetSpringActive.Get())
	{
		NewOffset = UKismetMathLibrary::VectorSpringInterp(MeshOffset, FVector::ZeroVector, MeshOffsetSpring,
			PlayerMovementTweakables::MeshOffsetSpringStiffness.Get(), PlayerMovementTweakables::MeshOffsetSpringCriticalDamping.Get(), DeltaSeconds,
			PlayerMovementTweakables::MeshOffsetSpringMass.Get());
	}
	else if (MeshOffsetInterpSpeed > 0.f)
	{
		NewOffset = bMeshOffsetConstantInterp ? FMath::VInterpConstantTo(MeshOffset, FVector::ZeroVector, DeltaSeconds, MeshOffsetInterpSpeed)
											  : FMath::VInterpTo(MeshOffset, FVector::ZeroVector, DeltaSeconds, MeshOffsetInterpSpeed);
	}
	if (NewOffset.SizeSquared() < 1.f)
	{
		ResetMeshOffset();
		return;
	}
	MeshOffset = NewOffset;
	CharacterMesh->SetRelativeLocationAndRotation(MeshBaseRelativeLocation + NewOffset, CharacterMesh->GetRelativeRotation());
}

void APlayerCharacter::ResetMeshOffset()
{
	MeshOffset = FVector::ZeroVector;
	MeshOffsetInterpSpeed = 0.f;
	// Drops the spring's remembered motion, which would otherwise push the next offset.
	MeshOffsetSpring.Reset();
	if (USkeletalMeshComponent* CharacterMesh = GetMesh())
	{
		CharacterMesh->SetRelativeLocationAndRotation(MeshBaseRelativeLocation, CharacterMesh->GetRelativeRotation().GetNormalized());
	}
}
