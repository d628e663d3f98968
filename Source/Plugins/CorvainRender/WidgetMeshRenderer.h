#pragma once

#include "CoreMinimal.h"
#include "Math/Matrix.h"
#include "UObject/WeakObjectPtr.h"

class UStaticMesh;
class UTextureRenderTarget2D;

// Four values a mesh preview passes through to its material (a colour variant, say).
struct FWidgetMeshUserData
{
	uint32 X = 0;
	uint32 Y = 0;
	uint32 Z = 0;
	uint32 W = 0;
};

/**
 * Draws one static mesh into a render target for a UI preview. The mesh keeps no geometry in
 * this engine, so a drawing is the target cleared and the mesh's bounding box, carried through
 * the model and view-projection matrices, filled as its screen rectangle; the drawing runs when
 * the target's pixels are read. Each call is recorded for those who check what was asked.
 */
class CORVAINRENDER_API FWidgetMeshRenderer
{
public:
	// Prepares for the mesh; it stays until another is set.
	void Init(UStaticMesh* InStaticMesh);
	void RenderToTarget(const FMatrix& Model, const FMatrix& ViewProjection, UTextureRenderTarget2D* Target, const FWidgetMeshUserData& UserData, bool bTwoSided);

	const UStaticMesh* GetStaticMesh() const { return StaticMesh.Get(); }
	int32 GetInitCount() const { return InitCount; }
	int32 GetRenderCount() const { return RenderCount; }
	const FMatrix& GetLastModel() const { return LastModel; }
	const FMatrix& GetLastViewProjection() const { return LastViewProjection; }
	const FWidgetMeshUserData& GetLastUserData() const { return LastUserData; }
	bool WasLastTwoSided() const { return bLastTwoSided; }

	// The rectangle (in pixels, min and max) the box covers in a target of that size; false when
	// any corner lies behind the view.
	static bool ProjectBox(const FBox& Box, const FMatrix& ModelViewProjection, FIntPoint TargetSize, FBox2D& OutRect);

private:
	TWeakObjectPtr<UStaticMesh> StaticMesh;
	int32 InitCount = 0;
	int32 RenderCount = 0;
	FMatrix LastModel;
	FMatrix LastViewProjection;
	FWidgetMeshUserData LastUserData;
	bool bLastTwoSided = false;
};
