#pragma once

#include "CoreMinimal.h"
#include "MinimapGpuResources.h"
#include "MinimapInstancedMeshContainer.h"
#include "MinimapMesh.h"
#include "MinimapMeshContainer.h"
#include "UObject/WeakObjectPtr.h"

class UTexture;
class UTextureRenderTarget2D;

// Render flag bits of a pass.
namespace EMiniMapRenderFlags
{
	constexpr uint32 HasBossKey = 1;
	constexpr uint32 TeleportMap = 2;
	constexpr uint32 ObjectiveDisplay = 4;
	constexpr uint32 LocalPlayerDead = 8;
}

// Everything one minimap pass draws, handed to the render thread by copy.
struct FMiniMapRenderData
{
	TSharedPtr<FMinimapGpuResources, ESPMode::ThreadSafe> GpuResources;
	TWeakObjectPtr<UTextureRenderTarget2D> RenderTarget;
	TWeakObjectPtr<UTexture> GridTexture;

	// World to clip space, once the view location is taken off a world point.
	FMatrix ViewProjectionMatrix = FMatrix::Identity;
	FVector ViewLocation = FVector::ZeroVector;
	FRotator CameraRotation = FRotator::ZeroRotator;
	FQuat CameraQuat = FQuat::Identity;
	// Minimap space to world (the meshes' vertices are in minimap space).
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
	FMinimapMeshContainer BillboardIcons;
	FMinimapMeshContainer MeshIcons;
	FMinimapInstancedMeshContainer InstancedMeshes;
};
