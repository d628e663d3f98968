/*
 * Draws a minimap pass in software, straight into the target's pixel array. World points go
 * through one projection to pixels; meshes become filled triangles, while icons and instances
 * become round dots. There is no depth buffer, so whatever is drawn later covers what came before.
 */
#include "MinimapRasterizer.h"

#include "Engine/TextureRenderTarget2D.h"
#include "MiniMapRenderData.h"

namespace
{
	const FColor FloorColor(40, 90, 153, 255);
	const FColor OutlineColor(170, 215, 255, 255);
	// A point this close to the eye plane or behind it is not drawn.
	constexpr float MinClipW = 1e-3f;

	// A view of the target's pixels, stored row by row. It holds a reference, so the target must
	// outlive it and the array must keep Width * Height elements.
	struct FCanvas
	{
		TArray<FColor>& Pixels;
		int32 Width;
		int32 Height;

		void Put(int32 X, int32 Y, const FColor& Color)
		{
			// Shapes may hang over the border; this test drops the pixels outside.
			if (X >= 0 && Y >= 0 && X < Width && Y < Height)
			{
				Pixels[Y * Width + X] = Color;
			}
		}
	};

	// World point to pixel; false when it lies behind the eye.
	bool Project(const FMiniMapRenderData& Data, const FCanvas& Canvas, const FVector& World, FVector2D& OutPixel)
	{
		// The matrix expects points relative to the view location, so that is subtracted first.
		const FVector4 Clip = Data.ViewProjectionMatrix.TransformPosition(World - Data.ViewLocation);
		// Checked before the divide, since W near zero or negative would give huge or mirrored
		// coordinates.
		if (Clip.W <= MinClipW)
		{
			return false;
		}
		const float NdcX = Clip.X / Clip.W;
		const float NdcY = Clip.Y / Clip.W;
		// In a target 200 wide, NdcX -1, 0 and 1 give 0, 100 and 200. Y is flipped because rows
		// count downwards: NdcY 1 gives row 0.
		OutPixel.X = (NdcX * 0.5f + 0.5f) * Canvas.Width;
		OutPixel.Y = (0.5f - NdcY * 0.5f) * Canvas.Height;
		return true;
	}

	// Twice the signed area of triangle A, B, P; the sign tells which side of line AB the point P
	// is on. For A (0,0), B (4,0), P (0,3) it is 12.
	float Edge(const FVector2D& A, const FVector2D& B, const FVector2D& P)
	{
		return (B.X - A.X) * (P.Y - A.Y) - (B.Y - A.Y) * (P.X - A.X);
	}

	void FillTriangle(FCanvas& Canvas, const FVector2D& A, const FVector2D& B, const FVector2D& C, const FColor& Color)
	{
		const float Area = Edge(A, B, C);
		// A triangle seen edge-on has no inside, and with an area of zero the test below would
		// accept every pixel.
		if (FMath::Abs(Area) < 1e-6f)
		{
			return;
		}
		// Only the triangle's bounding box, cut to the canvas, is scanned.
		const int32 MinX = FMath::Max(0, FMath::FloorToInt(FMath::Min3(A.X, B.X, C.X)));
		const int32 MaxX = FMath::Min(Canvas.Width - 1, FMath::CeilToInt(FMath::Max3(A.X, B.X, C.X)));
		const int32 MinY = FMath::Max(0, FMath::FloorToInt(FMath::Min3(A.Y, B.Y, C.Y)));
		const int32 MaxY = FMath::Min(Canvas.Height - 1, FMath::CeilToInt(FMath::Max3(A.Y, B.Y, C.Y)));
		for (int32 Y = MinY; Y <= MaxY; ++Y)
		{
			for (int32 X = MinX; X <= MaxX; ++X)
			{
				const FVector2D P(X + 0.5f, Y + 0.5f);
				// Multiplying by Area makes the three values non-negative inside for either
				// winding, so back faces are filled too. Pixels exactly on an edge count as
				// inside.
				const float W0 = Edge(B, C, P) * Area;
				const float W1 = Edge(C, A, P) * Area;
				const float W2 = Edge(A, B, P) * Area;
				if (W0 >= 0.f && W1 >= 0.f && W2 >= 0.f)
				{
					Canvas.Put(X, Y, Color);
				}
			}
		}
	}

	void FillDot(FCanvas& Canvas, const FVector2D& Centre, float Radius, const FColor& Color)
	{
		// The radius is rounded up and is at least 1: radius 1 paints a plus of 5 pixels, radius 2
		// paints 13.
		const int32 R = FMath::Max(1, FMath::CeilToInt(Radius));
		const int32 CX = FMath::FloorToInt(Centre.X);
		const int32 CY = FMath::FloorToInt(Centre.Y);
		for (int32 DY = -R; DY <= R; ++DY)
		{
			for (int32 DX = -R; DX <= R; ++DX)
			{
				if (DX * DX + DY * DY <= R * R)
				{
					Canvas.Put(CX + DX, CY + DY, Color);
				}
			}
		}
	}

	void DrawMesh(const FMiniMapRenderData& Data, FCanvas& Canvas, const FMinimapMesh& Mesh, const FColor& Color)
	{
		for (int32 Section = 0; Section < Mesh.GetNumSections(); ++Section)
		{
			const FMinimapMeshSectionGeometry* Geometry = Mesh.GetSectionGeometry(Section);
			if (Geometry == nullptr || !Mesh.IsSectionVisible(Section))
			{
				continue;
			}
			const TArray<int32>& Indices = Geometry->Indices;
			// One or two indices left over at the end make no triangle and are ignored.
			for (int32 Index = 0; Index + 2 < Indices.Num(); Index += 3)
			{
				FVector2D Corners[3];
				bool bDrawn = true;
				for (int32 Corner = 0; Corner < 3 && bDrawn; ++Corner)
				{
					const int32 Vertex = Indices[Index + Corner];
					// An index outside the vertex list drops its whole triangle.
					if (!Geometry->Positions.IsValidIndex(Vertex))
					{
						bDrawn = false;
						break;
					}
					const FVector4 World = Data.MinimapToWorld.TransformPosition(Geometry->Positions[Vertex]);
					// Triangles are not clipped at the eye: one corner that fails to project drops
					// all three.
					bDrawn = Project(Data, Canvas, FVector(World.X, World.Y, World.Z), Corners[Corner]);
				}
				if (bDrawn)
				{
					FillTriangle(Canvas, Corners[0], Corners[1], Corners[2], Color);
				}
			}
		}
	}

	void DrawIcons(const FMiniMapRenderData& Data, FCanvas& Canvas, const FMinimapMeshContainer& Icons, float Radius)
	{
		for (const FMinimapMeshContainerEntry& Entry : Icons.GetEntries())
		{
			FVector2D Pixel;
			if (Project(Data, Canvas, Entry.Transform.GetLocation(), Pixel))
			{
				// Zero, the default scale, means normal size rather than an invisible dot.
				const float Scale = Entry.UserData.SpriteScale > 0.f ? Entry.UserData.SpriteScale : 1.f;
				FillDot(Canvas, Pixel, Radius * Scale, Entry.UserData.Color.ToFColor(true));
			}
		}
	}

	void DrawInstances(const FMiniMapRenderData& Data, FCanvas& Canvas, float Radius)
	{
		for (const FMinimapInstancedMeshEntry& Entry : Data.InstancedMeshes.GetEntries())
		{
			const FColor Color = Entry.UserData.Color.ToFColor(true);
			for (const FTransform& Instance : Entry.InstanceTransforms)
			{
				FVector2D Pixel;
				if (Project(Data, Canvas, Instance.GetLocation(), Pixel))
				{
					FillDot(Canvas, Pixel, Radius, Color);
				}
			}
		}
	}
}

void RasterizeMiniMap(const FMiniMapRenderData& Data, UTextureRenderTarget2D& Target)
{
	if (Target.SizeX <= 0 || Target.SizeY <= 0)
	{
		return;
	}
	// Clears the target before its pixels are taken, so a pass never draws over the last one.
	Target.UpdateResourceImmediate(true);
	FCanvas Canvas{Target.GetPixels(), Target.SizeX, Target.SizeY};
	// The dot size follows the target's width: 512 pixels give a radius of 4, and 128 or fewer
	// give 1.
	const float DotRadius = FMath::Max(1.f, Target.SizeX / 128.f);
	DrawMesh(Data, Canvas, Data.FloorMesh, FloorColor);
	DrawMesh(Data, Canvas, Data.OutlineMesh, OutlineColor);
	// Instances get half the icon radius, and come before the icons so that icons stay on top.
	DrawInstances(Data, Canvas, DotRadius * 0.5f);
	DrawIcons(Data, Canvas, Data.MeshIcons, DotRadius);
	DrawIcons(Data, Canvas, Data.BillboardIcons, DotRadius);
}
