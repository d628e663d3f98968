#pragma once

#include "CoreMinimal.h"

class ANavigationData;
class UWorld;

/**
 * The static geometry the navigation mesh is made from, in Recast space: every registered
 * primitive whose object type is world-static, that has query collision and a shape, and whose
 * box touches the bounds (grown by Margin). Boxes are exact; spheres and capsules stand in as
 * the box round them, turned with them, which keeps agents off all of the shape. Links come from
 * the navigation-relevant actors and components (INavRelevantInterface).
 */
struct NAVIGATIONSYSTEM_API FNavigationGeometry
{
	// A box as a solid. Recast rasterises surfaces, so the inside of a closed box taller than
	// an agent would read as a room to walk in; the build fills each solid's columns.
	struct FSolid
	{
		FTransform Transform;
		FVector Extent;
		// The box round it in Recast space.
		float Min[3];
		float Max[3];
		// The box round it in engine space; its twelve triangles follow those of the solid before.
		FBox EngineBox;

		// Unturned about any axis: every vertical line that meets it enters and leaves at the
		// same heights, worked out once.
		bool bUpright = false;
		bool bUprightHit = false;
		float UprightBottom = 0.f;
		float UprightTop = 0.f;

		// The engine heights where the vertical line through (X, Y) enters and leaves the box;
		// false when it misses.
		bool GetColumn(float X, float Y, float& OutBottom, float& OutTop) const;

	private:
		bool ClipColumn(float X, float Y, float& OutBottom, float& OutTop) const;

	public:
		// Sets the upright column from the transform and extent.
		void CacheColumn();
	};

	// A link as Detour takes it: from Start to End (both ways when bBothWays), in Recast space.
	struct FLink
	{
		float Start[3];
		float End[3];
		float Radius = 0.f;
		uint8 Area = 0;
		uint16 Flags = 0;
		bool bBothWays = false;
		uint32 UserId = 0;
	};

	TArray<FSolid> Solids;
	TArray<FLink> Links;
	// Vertex positions, three floats each.
	TArray<float> Verts;
	// Triangles, three vertex indices each, wound so that a face's outside is its front in
	// Recast space.
	TArray<int32> Tris;

	int32 NumTris() const { return Tris.Num() / 3; }
	static constexpr int32 TrisPerSolid = 12;
	void AddBox(const FTransform& Transform, const FVector& Extent);

	// The geometry whose box touches one of Bounds grown by Margin.
	static FNavigationGeometry Gather(const UWorld& World, const TArray<FBox>& Bounds, float Margin);
	// Adds the links whose box touches one of Bounds grown by Margin, with the id and flags the
	// data gives their area; a link over an area nothing walks is left out.
	void GatherLinks(const UWorld& World, const TArray<FBox>& Bounds, float Margin, const ANavigationData& NavData);
};
