#pragma once

#include "CoreMinimal.h"
#include "MinimapInstancedMeshContainer.h"
#include "MinimapMesh.h"
#include "MinimapMeshContainer.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtr.h"

class AMinimapIcon;
class FMinimapGpuResources;
class UTexture;
class UTextureRenderTarget2D;

/**
 * One render pass of the painter as the game thread reads it: plain values only (matrices,
 * transforms, per-icon draw records, flags), so the worker that turns it into render data
 * touches no game object.
 */
struct FMinimapPassSnapshot
{
	TSharedPtr<FMinimapGpuResources, ESPMode::ThreadSafe> GpuResources;
	TWeakObjectPtr<UTextureRenderTarget2D> RenderTarget;
	TWeakObjectPtr<UTexture> GridTexture;

	FMatrix ViewProjectionMatrix = FMatrix::Identity;
	FVector ViewLocation = FVector::ZeroVector;
	FRotator CameraRotation = FRotator::ZeroRotator;
	FMatrix MinimapToWorld = FMatrix::Identity;

	FRotator LastCameraRotation = FRotator::ZeroRotator;
	FVector PlayerIconLocation = FVector::ZeroVector;
	FVector ObjectivePoint = FVector::ZeroVector;
	FVector HostIconLocation = FVector::ZeroVector;
	float TetherTriggerDistanceHorizontal = 0.f;
	float TetherTriggerDistanceVertical = 0.f;
	uint32 RenderFlags = 0;
	bool bIsGameMap = true;
	bool bMeshesRegenerated = false;
	float DeltaSeconds = 0.f;
	float WorldTimeSeconds = 0.f;

	FMinimapMesh FloorMesh;
	FMinimapMesh OutlineMesh;

	// The icons drawn this pass, in draw order, with the container each goes to.
	TArray<FMinimapMeshContainerEntry> BillboardEntries;
	TArray<FMinimapMeshContainerEntry> MeshEntries;
	TArray<AMinimapIcon*> IconsDrawn;
	// Trails, then the path highlight.
	TArray<FMinimapInstancedMeshEntry> InstancedEntries;
};
