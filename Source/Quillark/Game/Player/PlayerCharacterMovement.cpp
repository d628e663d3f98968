// What the player movement asks of the character: the dash and focus-aim states, and
// the mesh offset that hides the capsule's sudden moves.

#include "Game/Player/PlayerCharacter.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/FocusAimComponent.h"
#include "Game/Components/PlayerMovementTweakables.h"

bool APlayerCharacter::IsDashing() const
{
	return DashAbilityComponent != nullptr && DashAbilityComponent->IsDashing();
}

bool APlayerCharacter::IsFocusAiming() const
{
	return IsValid(FocusAimComponent) && FocusAimComponent->IsFocusAiming();
}

bool APlayerCharacter::SetRelativeMeshOffset(FVector Offset, bool bLocalSpace, float InterpSpeed, bool bAdditive, bool bConstantInterp)
{
	USkeletalMeshComponent* CharacterMesh = GetMesh();
	if (!HasActorBegunPlay() || CharacterMesh == nullptr || (Offset.SizeSquared() <= 1.f && !bAdditive))
	{
		return bConstantInterp;
	}
	FVector Local = bLocalSpace ? Offset : GetActorQuat().UnrotateVector(Offset);
	if (bAdditive)
	{
		Local += MeshOffsetState.Offset;
	}
	const FVector2D Limit = PlayerMovementTweakables::MeshOffsetMax.Get();
	const float Horizontal = FVector2D(Local.X, Local.Y).Size();
	if (Horizontal > Limit.X)
	{
		const float Scale = Limit.X < 1e-4f ? 0.f : Limit.X / Horizontal;
		Local.X *= Scale;
		Local.Y *= Scale;
	}
	Local.Z = FMath::Clamp(Local.Z, -Limit.Y, Limit.Y);
	CharacterMesh->SetRelativeLocationAndRotation(MeshOffsetState.BaseRelativeLocation + Local, CharacterMesh->GetRelativeRotation().GetNormalized());
	MeshOffsetState.Offset = Local;
	MeshOffsetState.bConstantInterp = bConstantInterp;
	MeshOffsetState.InterpSpeed = InterpSpeed;
	return bConstantInterp;
}

void APlayerCharacter::UpdateMeshOffset(float DeltaSeconds)
{
	USkeletalMeshComponent* CharacterMesh = GetMesh();
	if (CharacterMesh == nullptr || MeshOffsetState.Offset.IsNearlyZero(1e-4f))
	{
		return;
	}
	FVector NewOffset = FVector::ZeroVector;
	if (PlayerMovementTweakables::MeshOffsetSpringActive.Get())
	{
		NewOffset = UKismetMathLibrary::VectorSpringInterp(MeshOffsetState.Offset, FVector::ZeroVector, MeshOffsetState.Spring,
			PlayerMovementTweakables::MeshOffsetSpringStiffness.Get(), PlayerMovementTweakables::MeshOffsetSpringCriticalDamping.Get(), DeltaSeconds,
			PlayerMovementTweakables::MeshOffsetSpringMass.Get());
	}
	else if (MeshOffsetState.InterpSpeed > 0.f)
	{
		NewOffset = MeshOffsetState.bConstantInterp ? FMath::VInterpConstantTo(MeshOffsetState.Offset, FVector::ZeroVector, DeltaSeconds, MeshOffsetState.InterpSpeed)
											  : FMath::VInterpTo(MeshOffsetState.Offset, FVector::ZeroVector, DeltaSeconds, MeshOffsetState.InterpSpeed);
	}
	if (NewOffset.SizeSquared() < 1.f)
	{
		ResetMeshOffset();
		return;
	}
	MeshOffsetState.Offset = NewOffset;
	CharacterMesh->SetRelativeLocationAndRotation(MeshOffsetState.BaseRelativeLocation + NewOffset, CharacterMesh->GetRelativeRotation());
}

void APlayerCharacter::ResetMeshOffset()
{
	MeshOffsetState.Offset = FVector::ZeroVector;
	MeshOffsetState.InterpSpeed = 0.f;
	MeshOffsetState.Spring.Reset();
	if (USkeletalMeshComponent* CharacterMesh = GetMesh())
	{
		CharacterMesh->SetRelativeLocationAndRotation(MeshOffsetState.BaseRelativeLocation, CharacterMesh->GetRelativeRotation().GetNormalized());
	}
}
