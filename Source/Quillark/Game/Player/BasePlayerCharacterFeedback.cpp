// The base player character's material parameters.
#include "Game/Player/BasePlayerCharacter.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "KZWParticleBlueprintLibrary.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"

namespace BasePlayerFeedback
{
	// One set of global parameter names, so the update can pick the local or remote set once and
	// share the same writes.
	struct FParticleGlobalNames
	{
		FName Position;
		FName Rotation;
		FName Velocity;
	};
	const FParticleGlobalNames LocalGlobals{TEXT("Local_Player_Position"), TEXT("Local_Player_Rotation"), TEXT("Local_Player_Velocity")};
	const FParticleGlobalNames RemoteGlobals{TEXT("Remote_Player_Position"), TEXT("Remote_Player_Rotation"), TEXT("Remote_Player_Velocity")};
	const FName WorldLocation(TEXT("WorldLocation"));
}

void ABasePlayerCharacter::UpdatePlayerMaterialParameters(float DeltaSeconds)
{
	using namespace BasePlayerFeedback;
	// The choice is made by control, not by role, so the host's own pawn writes the local set and
	// its partner's pawn the remote one.
	const bool bLocal = IsLocallyControlled();
	const FParticleGlobalNames& Names = bLocal ? LocalGlobals : RemoteGlobals;
	const USkeletalMeshComponent* CharacterMesh = GetMesh();
	// Without a mesh, zero position and rotation are still written, replacing whatever the globals
	// held before.
	const FVector MeshLocation = CharacterMesh != nullptr ? CharacterMesh->GetComponentLocation() : FVector::ZeroVector;
	const FRotator MeshRotation = CharacterMesh != nullptr ? CharacterMesh->GetComponentRotation() : FRotator::ZeroRotator;
	UKZWParticleBlueprintLibrary::SetKZWParticleGlobalVector(this, Names.Position, MeshLocation);
	UKZWParticleBlueprintLibrary::SetKZWParticleGlobalRotator(this, Names.Rotation, MeshRotation);
	UKZWParticleBlueprintLibrary::SetKZWParticleGlobalVector(this, Names.Velocity, GetVelocity());
	UWorld* World = GetWorld();
	// The remote pawn stops here, so it can't overwrite the local player's position in the
	// collection.
	if (!bLocal || !IsValid(LocalPlayerMaterialParams) || !IsValid(World))
	{
		return;
	}
	if (UMaterialParameterCollectionInstance* Instance = World->GetParameterCollectionInstance(LocalPlayerMaterialParams))
	{
		const USceneComponent* Root = GetRootComponent();
		// This takes the root's position, whereas the particle globals above use the mesh's, and
		// the two differ by the mesh's offset from the root.
		Instance->SetVectorParameterValue(WorldLocation, FLinearColor(Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector));
	}
}
