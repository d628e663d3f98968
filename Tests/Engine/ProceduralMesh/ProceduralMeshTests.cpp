#include "KismetProceduralMeshLibrary.h"
#include "Materials/Material.h"
#include "ProceduralMeshComponent.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
	const TArray<FVector> Triangle = {FVector(0.f, 0.f, 0.f), FVector(100.f, 0.f, 0.f), FVector(0.f, 50.f, 20.f)};

	FString CallsOf(const UProceduralMeshComponent& Mesh)
	{
		static const TCHAR* const Kinds[] = {TEXT("Create"), TEXT("Update"), TEXT("Set"), TEXT("Clear"), TEXT("ClearAll"), TEXT("SetVisible")};
		TArray<FString> Lines;
		for (const FProcMeshCall& Call : Mesh.GetCalls().ToArray())
		{
			Lines.Add(FString::Printf(TEXT("%s %d %d %d"), Kinds[static_cast<int32>(Call.Kind)], Call.SectionIndex, Call.NumVertices, Call.bFlag ? 1 : 0));
		}
		return FString::Join(Lines, TEXT(", "));
	}

	void ExpectNear(const FVector& Actual, const FVector& Expected, const TCHAR* What)
	{
		EXPECT_TRUE(Actual.Equals(Expected, 1.e-4f)) << What << ": " << TCHAR_TO_UTF8(*Actual.ToString()) << " not " << TCHAR_TO_UTF8(*Expected.ToString());
	}
}

// A section at an index makes the ones below it empty; each keeps its vertices with their
// colours (white past a short colour list), its valid triangles, its box, its material slot and
// its switches, and every change is recorded.
TEST(ProceduralMeshComponent, SectionsByIndexKeepTheirVerticesColoursMaterialsAndSwitches)
{
	UProceduralMeshComponent* Mesh = NewObject<UProceduralMeshComponent>();
	UMaterial* Debug = NewObject<UMaterial>();
	Mesh->CreateMeshSection_LinearColor(2, Triangle, {0, 1, 2, 0, 1, 7}, {}, {}, {FLinearColor(1.f, 0.f, 0.f), FLinearColor(0.f, 1.f, 0.f)}, {}, true);
	Mesh->SetMaterial(2, Debug);

	ASSERT_EQ(Mesh->GetNumSections(), 3);
	EXPECT_TRUE(Mesh->GetProcMeshSection(0)->ProcVertexBuffer.IsEmpty());
	EXPECT_EQ(Mesh->GetProcMeshSection(3), nullptr);
	const FProcMeshSection& Section = *Mesh->GetProcMeshSection(2);
	ASSERT_EQ(Section.ProcVertexBuffer.Num(), 3);
	EXPECT_EQ(Section.ProcIndexBuffer, TArray<int32>({0, 1, 2})) << "the triangle naming vertex 7 is left out";
	EXPECT_EQ(Section.ProcVertexBuffer[0].Color, FColor(255, 0, 0, 255));
	EXPECT_EQ(Section.ProcVertexBuffer[1].Color, FColor(0, 255, 0, 255));
	EXPECT_EQ(Section.ProcVertexBuffer[2].Color, FColor::White);
	EXPECT_TRUE(Section.bEnableCollision);
	ExpectNear(Section.SectionLocalBox.Min, FVector(0.f, 0.f, 0.f), TEXT("box min"));
	ExpectNear(Section.SectionLocalBox.Max, FVector(100.f, 50.f, 20.f), TEXT("box max"));
	EXPECT_EQ(Mesh->GetMaterial(2), Debug);
	EXPECT_EQ(Mesh->GetNumMaterials(), 3);

	// An update with another vertex count changes nothing; one with the section's count moves
	// the vertices and keeps the colours it was not given.
	Mesh->UpdateMeshSection(2, {FVector::ZeroVector}, {}, {}, {}, {});
	ExpectNear(Mesh->GetProcMeshSection(2)->ProcVertexBuffer[1].Position, FVector(100.f, 0.f, 0.f), TEXT("after a refused update"));
	Mesh->UpdateMeshSection(2, {FVector(0.f, 0.f, 0.f), FVector(10.f, 0.f, 0.f), FVector(0.f, -30.f, 0.f)}, {}, {}, {}, {});
	EXPECT_EQ(Mesh->GetProcMeshSection(2)->ProcVertexBuffer[0].Color, FColor(255, 0, 0, 255));
	ExpectNear(Mesh->GetLocalBounds().Min, FVector(0.f, -30.f, 0.f), TEXT("bounds after the update"));

	// A copy of the section into another component (as an actor's clone takes it) is the same.
	UProceduralMeshComponent* Clone = NewObject<UProceduralMeshComponent>();
	Clone->SetProcMeshSection(2, *Mesh->GetProcMeshSection(2));
	EXPECT_EQ(Clone->GetProcMeshSection(2)->ProcVertexBuffer.Num(), 3);
	EXPECT_EQ(Clone->GetProcMeshSection(2)->ProcIndexBuffer, Section.ProcIndexBuffer);

	Mesh->SetMeshSectionVisible(2, false);
	EXPECT_FALSE(Mesh->IsMeshSectionVisible(2));
	Mesh->SetMeshSectionVisible(9, false);
	Mesh->ClearMeshSection(2);
	EXPECT_EQ(Mesh->GetNumSections(), 3);
	EXPECT_TRUE(Mesh->IsMeshSectionVisible(2));
	Mesh->ClearAllMeshSections();
	EXPECT_EQ(Mesh->GetNumSections(), 0);
	EXPECT_EQ(CallsOf(*Mesh), TEXT("Create 2 3 1, Update 2 3 0, SetVisible 2 3 0, Clear 2 0 0, ClearAll -1 0 0"));

	Mesh->CreateMeshSection(-1, Triangle, {0, 1, 2}, {}, {}, {}, {}, false);
	EXPECT_EQ(Mesh->GetNumSections(), 0);
}

// A flat quad facing up: the normal is up and the tangent follows U, flipped in Y where U runs
// against the geometry; texture coordinates that span nothing still give a unit tangent on the
// face.
TEST(KismetProceduralMeshLibrary, TangentsFollowTheTextureAcrossAFlatQuad)
{
	const TArray<FVector> Quad = {FVector(0.f, 0.f, 0.f), FVector(100.f, 0.f, 0.f), FVector(100.f, 100.f, 0.f), FVector(0.f, 100.f, 0.f)};
	const TArray<int32> Triangles = {0, 1, 2, 0, 2, 3};
	struct FCase
	{
		const TCHAR* Name;
		TArray<FVector2D> UVs;
		FVector Tangent;
		bool bFlip;
	};
	const FCase Cases[] = {
		{TEXT("U along X, V along Y"), {FVector2D(0.f, 0.f), FVector2D(1.f, 0.f), FVector2D(1.f, 1.f), FVector2D(0.f, 1.f)}, FVector(1.f, 0.f, 0.f), false},
		{TEXT("U mirrored"), {FVector2D(0.f, 0.f), FVector2D(-1.f, 0.f), FVector2D(-1.f, 1.f), FVector2D(0.f, 1.f)}, FVector(-1.f, 0.f, 0.f), true},
		{TEXT("U along Y, V along X"), {FVector2D(0.f, 0.f), FVector2D(0.f, 1.f), FVector2D(1.f, 1.f), FVector2D(1.f, 0.f)}, FVector(0.f, 1.f, 0.f), true},
		{TEXT("no texture coordinates"), {}, FVector(1.f, 0.f, 0.f), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TArray<FVector> Normals;
		TArray<FProcMeshTangent> Tangents;
		UKismetProceduralMeshLibrary::CalculateTangentsForMesh(Quad, Triangles, Case.UVs, Normals, Tangents);
		ASSERT_EQ(Normals.Num(), 4);
		ASSERT_EQ(Tangents.Num(), 4);
		for (int32 Index = 0; Index < 4; ++Index)
		{
			ExpectNear(Normals[Index], FVector(0.f, 0.f, 1.f), TEXT("normal"));
			if (Case.UVs.IsEmpty())
			{
				EXPECT_NEAR(Tangents[Index].TangentX.Size(), 1.f, 1.e-4f);
				EXPECT_NEAR(Tangents[Index].TangentX | Normals[Index], 0.f, 1.e-4f);
				continue;
			}
			ExpectNear(Tangents[Index].TangentX, Case.Tangent, TEXT("tangent"));
			EXPECT_EQ(Tangents[Index].bFlipTangentY, Case.bFlip);
		}
	}
}

// Two unshared triangles folded along an edge (three vertices each, as a collision mesh is
// drawn): the vertices on the fold share one smoothed normal, the others keep their face's. A
// triangle naming no vertex and one with no area add nothing, and a vertex no face reaches gets up.
TEST(KismetProceduralMeshLibrary, VerticesAtOnePositionShareOneNormalAndBadTrianglesAddNothing)
{
	const TArray<FVector> Vertices = {
		// Floor, facing up.
		FVector(0.f, 0.f, 0.f), FVector(0.f, 100.f, 0.f), FVector(-100.f, 0.f, 0.f),
		// Wall on the floor's edge at X = 0, facing +X.
		FVector(0.f, 0.f, 0.f), FVector(0.f, 100.f, 0.f), FVector(0.f, 0.f, 100.f),
		// Reached by nothing.
		FVector(500.f, 500.f, 500.f)};
	const TArray<int32> Triangles = {0, 1, 2, 3, 4, 5, 0, 1, 9, 0, 0, 1};
	TArray<FVector> Normals;
	TArray<FProcMeshTangent> Tangents;
	UKismetProceduralMeshLibrary::CalculateTangentsForMesh(Vertices, Triangles, {}, Normals, Tangents);
	ASSERT_EQ(Normals.Num(), Vertices.Num());

	const FVector Fold = FVector(1.f, 0.f, 1.f).GetSafeNormal();
	const FVector Expected[] = {Fold, Fold, FVector(0.f, 0.f, 1.f), Fold, Fold, FVector(1.f, 0.f, 0.f), FVector(0.f, 0.f, 1.f)};
	for (int32 Index = 0; Index < Vertices.Num(); ++Index)
	{
		SCOPED_TRACE(Index);
		ExpectNear(Normals[Index], Expected[Index], TEXT("normal"));
		EXPECT_NEAR(Tangents[Index].TangentX.Size(), 1.f, 1.e-4f);
		EXPECT_NEAR(Tangents[Index].TangentX | Normals[Index], 0.f, 1.e-4f);
	}
}

// The component's bounds are its sections' boxes as they stand, placed with it: a section and
// its box written directly are seen without a section call. Each section call, like a direct
// request, counts one render-state update, which only the game thread may ask for.
TEST(ProceduralMeshComponent, BoundsFollowTheSectionBoxesAndRenderUpdatesAreCounted)
{
	UProceduralMeshComponent* Mesh = NewObject<UProceduralMeshComponent>();
	EXPECT_EQ(Mesh->CalcBounds(FTransform::Identity).BoxExtent, FVector::ZeroVector) << "no section";
	Mesh->CreateMeshSection(0, Triangle, {0, 1, 2}, {}, {}, {}, {}, false);
	const int32 Updates = Mesh->GetNumRenderStateUpdates();
	EXPECT_GT(Updates, 0);

	FProcMeshSection& Section = *Mesh->GetProcMeshSection(0);
	Section.ProcVertexBuffer[1].Position = FVector(300.f, 0.f, 0.f);
	Section.SectionLocalBox = FBox(ForceInit);
	for (const FProcMeshVertex& Vertex : Section.ProcVertexBuffer)
	{
		Section.SectionLocalBox += Vertex.Position;
	}
	const FBox Placed = Mesh->CalcBounds(FTransform(FVector(1000.f, 0.f, 0.f))).GetBox();
	ExpectNear(Placed.Min, FVector(1000.f, 0.f, 0.f), TEXT("placed bounds min"));
	ExpectNear(Placed.Max, FVector(1300.f, 50.f, 20.f), TEXT("placed bounds max"));
	EXPECT_EQ(Mesh->GetNumRenderStateUpdates(), Updates) << "a direct write is no section call";

	Mesh->MarkRenderStateDirty();
	Mesh->UpdateMeshSection(0, {FVector::ZeroVector, FVector(10.f, 0.f, 0.f), FVector(0.f, 10.f, 0.f)}, {}, {}, {}, {});
	EXPECT_EQ(Mesh->GetNumRenderStateUpdates(), Updates + 2);
	ExpectNear(Mesh->CalcBounds(FTransform::Identity).GetBox().Max, FVector(10.f, 10.f, 0.f), TEXT("bounds after the update"));

	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(std::thread([Mesh]() { Mesh->MarkRenderStateDirty(); }).join(), "IsInGameThread");
}
