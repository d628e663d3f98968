// The render plug-in's minimap pieces: meshes of sections shared by copy, icon containers kept
// across passes, and a pass drawn into its target's pixels when they are read.
#include "Engine/Texture.h"
#include "Engine/TextureRenderTarget2D.h"
#include "MiniMapRenderData.h"
#include "MinimapMesh.h"
#include "MinimapMeshContainer.h"
#include "MinimapRenderer.h"
#include "RHI/RHICommandList.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// The corners go round the square from (-Half, -Half), so corners 0 and 2 are opposite each
	// other, as SquareIndices needs.
	TArray<FVector> Square(float Half, float Z = 0.f)
	{
		return {FVector(-Half, -Half, Z), FVector(Half, -Half, Z), FVector(Half, Half, Z), FVector(-Half, Half, Z)};
	}

	// Triangles 0-1-2 and 0-2-3 meet on the diagonal between corners 0 and 2 and wind the same
	// way.
	const TArray<int32> SquareIndices = {0, 1, 2, 0, 2, 3};
	// One normal for each corner that Square returns; the two lists have to stay the same length.
	const TArray<FVector> Normals = {FVector(0.f, 0.f, 1.f), FVector(0.f, 0.f, 1.f), FVector(0.f, 0.f, 1.f), FVector(0.f, 0.f, 1.f)};

	FMinimapMeshContainerEntry Entry(const UObject* Icon, const FVector& Location, bool bStatic = false)
	{
		FMinimapMeshContainerEntry E;
		E.Icon = Icon;
		E.Transform = FTransform(Location);
		E.bStatic = bStatic;
		return E;
	}
}

TEST(MinimapMesh, SectionsAreAddressedByIndexAndCopiesShareTheirVertices)
{
	FMinimapMesh Mesh;
	// Writing index 2 of an empty mesh grows it to three sections, with 0 and 1 as placeholders
	// without indices.
	Mesh.UpdateSection(2, Square(1.f), Normals, SquareIndices, true);
	EXPECT_EQ(Mesh.GetNumSections(), 3);
	EXPECT_EQ(Mesh.GetSectionGeometry(0)->Indices.Num(), 0) << "the sections below are made empty";
	EXPECT_TRUE(Mesh.HasConstructionData());
	Mesh.SetVisibility(2, false);
	// Index 7 lies past the three sections: setting it adds no section, and asking for it answers
	// false.
	Mesh.SetVisibility(7, true);
	EXPECT_FALSE(Mesh.IsSectionVisible(2));
	EXPECT_TRUE(Mesh.IsSectionVisible(1));
	EXPECT_FALSE(Mesh.IsSectionVisible(7));

	const FMinimapMesh Copy = Mesh;
	EXPECT_EQ(Copy.GetSectionGeometry(2), Mesh.GetSectionGeometry(2)) << "a copy shares the vertices";
	Mesh.ReleaseConstructionData();
	EXPECT_FALSE(Mesh.HasConstructionData());
	Mesh.UpdateSection(2, Square(5.f), Normals, SquareIndices, true);
	// Positions[1].X equals Half, so 1 is the square the copy was taken with and 5 would be the
	// later one.
	EXPECT_FLOAT_EQ(Copy.GetSectionGeometry(2)->Positions[1].X, 1.f) << "a later section leaves the copy's";
	Mesh.Destroy();
	EXPECT_EQ(Mesh.GetNumSections(), 0);
	EXPECT_EQ(Copy.GetNumSections(), 3);
}

TEST(MinimapMeshContainer, IconsStayAcrossPassesUntilTheyAreDroppedAsOld)
{
	UObject* Icons[4];
	for (UObject*& Icon : Icons)
	{
		Icon = NewObject<UTexture>();
	}
	FMinimapMeshContainer Container;
	for (int32 Index = 0; Index < 4; ++Index)
	{
		// Each icon starts at x equal to its index, so a later place shows at once whether an
		// entry was updated.
		Container.Add(Entry(Icons[Index], FVector(Index, 0.f, 0.f), Index == 3));
	}
	Container.Add(Entry(Icons[1], FVector(10.f, 0.f, 0.f)));
	Container.Add(Entry(Icons[3], FVector(30.f, 0.f, 0.f), true));
	EXPECT_EQ(Container.Num(), 4) << "an icon added again is updated";
	EXPECT_EQ(Container.Find(Icons[1])->Transform.GetLocation().X, 10.f);
	EXPECT_EQ(Container.Find(Icons[3])->Transform.GetLocation().X, 3.f) << "a static icon keeps its first place";

	const TArray<UObject*> Old = {Icons[0], Icons[2]};
	// Taking out the first and third entries shifts the survivors, so the checks compare the Icon
	// of what Find returns and not just that it found something.
	Container.RemoveOld(Old);
	EXPECT_EQ(Container.Num(), 2);
	EXPECT_EQ(Container.Find(Icons[0]), nullptr);
	EXPECT_EQ(Container.Find(Icons[2]), nullptr);
	ASSERT_NE(Container.Find(Icons[1]), nullptr);
	EXPECT_EQ(Container.Find(Icons[1])->Icon, Icons[1]) << "the entries moved by the removal are still found";
	EXPECT_EQ(Container.Find(Icons[3])->Icon, Icons[3]);
}

TEST(MinimapRenderer, APassDrawsOnlyTheVisibleSectionsWhenItsTargetIsRead)
{
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>();
	Target->InitAutoFormat(8, 8);
	Target->ClearColor = FLinearColor::Black;
	FMiniMapRenderData Data;
	Data.RenderTarget = Target;
	// Clip space is world space, depth 1: x and y of -1 .. 1 fill the target.
	Data.ViewProjectionMatrix = FMatrix(FPlane(1.f, 0.f, 0.f, 0.f), FPlane(0.f, 1.f, 0.f, 0.f), FPlane(0.f, 0.f, 0.f, 1.f), FPlane(0.f, 0.f, 0.f, 0.f));
	Data.ViewLocation = FVector(0.f, 0.f, -1.f);
	// Section 0 fills the 8 x 8 target. Section 1 reaches from -0.25 to 0.25, which is pixels 3
	// and 4 in both directions.
	Data.FloorMesh.UpdateSection(0, Square(1.f), Normals, SquareIndices, true);
	Data.FloorMesh.UpdateSection(1, Square(0.25f), Normals, SquareIndices, true);
	Data.FloorMesh.SetVisibility(1, false);

	FRHICommandListImmediate& List = FRHICommandListExecutor::GetImmediateCommandList();
	RenderMiniMap(List, Data);
	EXPECT_TRUE(Target->HasPendingDraw()) << "kept until looked at";
	// Index 4 * 8 + 4 = 36 is row 4, column 4. Its centre lies 0.125 from the middle in clip
	// space, inside both squares, so either section alone can colour it.
	const FColor Floor = Target->ReadPixels()[4 * 8 + 4];
	EXPECT_NE(Floor, FColor::Black);

	Data.FloorMesh.SetVisibility(0, false);
	// Changing the visibility needs another pass to show in the target; with nothing visible the
	// pass leaves the clear colour.
	RenderMiniMap(List, Data);
	EXPECT_EQ(Target->ReadPixels()[4 * 8 + 4], FColor::Black) << "both sections hidden";
	Data.FloorMesh.SetVisibility(1, true);
	RenderMiniMap(List, Data);
	EXPECT_EQ(Target->ReadPixels()[4 * 8 + 4], Floor);
	EXPECT_EQ(Target->ReadPixels()[0], FColor::Black) << "the small section covers the centre only";

	// Render data without a target must be accepted; there is no result to look at, so returning
	// normally is the whole check.
	FMiniMapRenderData NoTarget;
	RenderMiniMap(List, NoTarget);
}
