#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

// The vertices of one section, fixed once made: copies of a mesh share them.
struct FMinimapMeshSectionGeometry
{
	TArray<FVector> Positions;
	TArray<FVector> Normals;
	TArray<int32> Indices;
};

/**
 * A minimap mesh: sections addressed by index, each with its own visibility. A copy shares the
 * sections' vertices (they never change once made; UpdateSection makes new ones), so handing a
 * mesh to a render pass costs its section table, not its vertices.
 */
class CORVAINRENDER_API FMinimapMesh
{
public:
	/**
	 * Makes section SectionIndex from the three lists (sections below it that do not exist yet
	 * are made empty). bCreateRenderData: the next pass uploads the section; the mesh keeps the
	 * lists as construction data until ReleaseConstructionData. A new section starts visible.
	 */
	void UpdateSection(int32 SectionIndex, TArray<FVector> Positions, TArray<FVector> Normals, TArray<int32> Indices, bool bCreateRenderData);
	// A section that does not exist is ignored.
	void SetVisibility(int32 SectionIndex, bool bVisible);
	bool IsSectionVisible(int32 SectionIndex) const;
	// Empties the mesh: no sections.
	void Destroy();
	int32 GetNumSections() const { return Sections.Num(); }
	// Null for a section that does not exist.
	const FMinimapMeshSectionGeometry* GetSectionGeometry(int32 SectionIndex) const;
	// A pass took the vertices: the sections made since the last release are uploaded.
	void ReleaseConstructionData();
	bool HasConstructionData() const { return bHasConstructionData; }

private:
	struct FSection
	{
		TSharedPtr<const FMinimapMeshSectionGeometry, ESPMode::ThreadSafe> Geometry;
		bool bVisible = true;
	};
	TArray<FSection> Sections;
	bool bHasConstructionData = false;
};
