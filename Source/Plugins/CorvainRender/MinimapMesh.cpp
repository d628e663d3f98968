/*
 * Keeps a minimap mesh as a table of sections that point at shared geometry. An update replaces a
 * section's pointer and leaves the old geometry alone, so copies handed to passes keep what they
 * had.
 */
#include "MinimapMesh.h"

void FMinimapMesh::UpdateSection(int32 SectionIndex, TArray<FVector> Positions, TArray<FVector> Normals, TArray<int32> Indices, bool bCreateRenderData)
{
	if (SectionIndex < 0)
	{
		return;
	}
	if (SectionIndex >= Sections.Num())
	{
		// One empty geometry serves all the gaps: with 2 sections present, updating section 5
		// makes 2, 3 and 4 empty and then fills 5.
		static const TSharedPtr<const FMinimapMeshSectionGeometry, ESPMode::ThreadSafe> Empty = MakeShared<FMinimapMeshSectionGeometry, ESPMode::ThreadSafe>();
		const int32 First = Sections.Num();
		Sections.SetNum(SectionIndex + 1);
		for (int32 Index = First; Index < SectionIndex; ++Index)
		{
			Sections[Index].Geometry = Empty;
		}
	}
	TSharedPtr<FMinimapMeshSectionGeometry, ESPMode::ThreadSafe> Geometry = MakeShared<FMinimapMeshSectionGeometry, ESPMode::ThreadSafe>();
	Geometry->Positions = MoveTemp(Positions);
	Geometry->Normals = MoveTemp(Normals);
	Geometry->Indices = MoveTemp(Indices);
	// Only the geometry is replaced; an existing section keeps its visibility.
	Sections[SectionIndex].Geometry = Geometry;
	// The flag is sticky: an update without render data does not cancel an upload still waiting
	// from an earlier one.
	bHasConstructionData = bHasConstructionData || bCreateRenderData;
}

void FMinimapMesh::SetVisibility(int32 SectionIndex, bool bVisible)
{
	if (Sections.IsValidIndex(SectionIndex))
	{
		Sections[SectionIndex].bVisible = bVisible;
	}
}

bool FMinimapMesh::IsSectionVisible(int32 SectionIndex) const
{
	return Sections.IsValidIndex(SectionIndex) && Sections[SectionIndex].bVisible;
}

void FMinimapMesh::Destroy()
{
	Sections.Empty();
	bHasConstructionData = false;
}

const FMinimapMeshSectionGeometry* FMinimapMesh::GetSectionGeometry(int32 SectionIndex) const
{
	return Sections.IsValidIndex(SectionIndex) ? Sections[SectionIndex].Geometry.Get() : nullptr;
}

void FMinimapMesh::ReleaseConstructionData()
{
	bHasConstructionData = false;
}
