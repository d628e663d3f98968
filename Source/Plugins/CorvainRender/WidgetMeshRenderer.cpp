/*
 * Previews a mesh as a flat rectangle: the corners of its bounding box are projected and the pixel
 * range they span is filled. The call itself records its arguments and leaves a closure with the
 * target, which does the drawing later. That closure carries copies of the box and the matrix, so
 * it needs neither the mesh nor this renderer.
 */
#include "WidgetMeshRenderer.h"

#include "Engine/StaticMesh.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Math/Box2D.h"

namespace
{
	const FColor MeshColor(230, 230, 230, 255);
}

void FWidgetMeshRenderer::Init(UStaticMesh* InStaticMesh)
{
	StaticMesh = InStaticMesh;
	++InitCount;
}

void FWidgetMeshRenderer::RenderToTarget(const FMatrix& Model, const FMatrix& ViewProjection, UTextureRenderTarget2D* Target, const FWidgetMeshUserData& UserData, bool bTwoSided)
{
	// Recorded before the checks, so calls that draw nothing are counted too.
	++RenderCount;
	LastModel = Model;
	LastViewProjection = ViewProjection;
	LastUserData = UserData;
	bLastTwoSided = bTwoSided;
	const UStaticMesh* Mesh = StaticMesh.Get();
	if (Mesh == nullptr || !IsValid(Target) || Target->SizeX <= 0 || Target->SizeY <= 0)
	{
		return;
	}
	const FBox Box = Mesh->GetBoundingBox();
	// Vectors multiply from the left, so the model transform applies first.
	const FMatrix ModelViewProjection = Model * ViewProjection;
	Target->SetPendingDraw([Box, ModelViewProjection](UTextureRenderTarget2D& Drawn) {
		const FIntPoint Size(Drawn.SizeX, Drawn.SizeY);
		TArray<FColor>& Pixels = Drawn.GetPixels();
		// Cleared before projecting, so a box that fails to project leaves a blank preview.
		Pixels.Init(Drawn.ClearColor.ToFColor(true), Size.X * Size.Y);
		FBox2D Rect;
		if (!ProjectBox(Box, ModelViewProjection, Size, Rect))
		{
			return;
		}
		// The maximum is exclusive: X from 10.2 to 20.7 fills columns 10 to 20. A box wholly off
		// the target clamps to an empty range.
		const int32 MinX = FMath::Clamp(FMath::FloorToInt(Rect.Min.X), 0, Size.X);
		const int32 MaxX = FMath::Clamp(FMath::CeilToInt(Rect.Max.X), 0, Size.X);
		const int32 MinY = FMath::Clamp(FMath::FloorToInt(Rect.Min.Y), 0, Size.Y);
		const int32 MaxY = FMath::Clamp(FMath::CeilToInt(Rect.Max.Y), 0, Size.Y);
		for (int32 Y = MinY; Y < MaxY; ++Y)
		{
			for (int32 X = MinX; X < MaxX; ++X)
			{
				Pixels[Y * Size.X + X] = MeshColor;
			}
		}
	});
}

bool FWidgetMeshRenderer::ProjectBox(const FBox& Box, const FMatrix& ModelViewProjection, FIntPoint TargetSize, FBox2D& OutRect)
{
	// Starts as an invalid box, so the first point sets it and later ones grow it.
	OutRect = FBox2D(ForceInit);
	for (int32 Corner = 0; Corner < 8; ++Corner)
	{
		// Bits 0, 1 and 2 of Corner pick max or min for X, Y and Z: corner 5 is max X, min Y, max
		// Z.
		const FVector Point((Corner & 1) ? Box.Max.X : Box.Min.X, (Corner & 2) ? Box.Max.Y : Box.Min.Y, (Corner & 4) ? Box.Max.Z : Box.Min.Z);
		const FVector4 Clip = ModelViewProjection.TransformPosition(Point);
		// On failure OutRect may hold only some corners and must not be used.
		if (Clip.W <= KINDA_SMALL_NUMBER)
		{
			return false;
		}
		// Clip space runs -1..1 up; pixels run 0..size down.
		const FVector2D Pixel((Clip.X / Clip.W * 0.5f + 0.5f) * TargetSize.X, (0.5f - Clip.Y / Clip.W * 0.5f) * TargetSize.Y);
		OutRect += Pixel;
	}
	return true;
}
