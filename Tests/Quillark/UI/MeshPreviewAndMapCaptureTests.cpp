// The mesh preview (framing, matrices, the soft mesh's loads), the map capture's show-only list
// and the spline tube's sections.
#include "UITestTypes.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/AssetManager.h"
#include "Engine/StaticMesh.h"
#include "Engine/StreamableManager.h"
#include "Engine/TextureRenderTarget2D.h"
#include "GameFramework/Actor.h"
#include "Math/ReversedZProjectionMatrix.h"
#include "UI/Map/MapCaptureComponent.h"
#include "UI/Map/MinimapMouseVelocityDataAsset.h"
#include "UI/Map/SplineProceduralMeshComponent.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
	// Sets just the bounds, a cube around the origin; these drive the framing. Names must differ
	// between meshes alive at the same time, since they share the transient package.
	UStaticMesh* MakeMesh(const TCHAR* Name, float HalfSize)
	{
		UStaticMesh* Mesh = NewObject<UStaticMesh>(GetTransientPackage(), Name);
		Mesh->BoundingBox = FBox(FVector(-HalfSize), FVector(HalfSize));
		return Mesh;
	}

	// Soft loads wait until this is called, so a test can look at the state between request and
	// completion. The frame counter moves on first, as it would in a running engine.
	void FinishLoads()
	{
		++GFrameCounter;
		UAssetManager::GetStreamableManager().ProcessPendingRequests();
	}

	// The widget listens to its own load event, which lets the tests count through Loads how often
	// a mesh became live.
	UUITestCaptureWidget* MakePreview()
	{
		UUITestCaptureWidget* Widget = NewObject<UUITestCaptureWidget>(GetTransientPackage());
		Widget->OnStaticMeshLoaded.AddDynamic(Widget, &UUITestCaptureWidget::HandleLoaded);
		return Widget;
	}
}

TEST(MeshPreviewTest, FramesTheBoundingSphereByTheFieldOfViewAndProjectsByTheTargetsAspect)
{
	// The result equals 1.5 times the radius over the tangent of half the angle: 100 / tan(22.5
	// degrees) is 241.42, and half as much again is 362.13. At an angle of 0 the tangent would be
	// 0, hence the smallest angle checked next.
	EXPECT_NEAR(UCorvainCaptureWidget::GetFramingDistance(100.f, 45.f), 362.132f, 0.01f);
	EXPECT_EQ(UCorvainCaptureWidget::GetFramingDistance(100.f, 0.f), UCorvainCaptureWidget::GetFramingDistance(100.f, 0.0001f)) << "a field of view of 0 is taken as 0.0001";
	EXPECT_GT(UCorvainCaptureWidget::GetFramingDistance(100.f, 0.f), 1e6f);

	UUITestCaptureWidget* Widget = MakePreview();
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>();
	Target->InitAutoFormat(512, 256);
	// The rotator is a speed in degrees per second: 90 of yaw over the half second ticked below
	// gives 45.
	Widget->Set(Target, 45.f, FRotator(0.f, 90.f, 0.f));
	UStaticMesh* Mesh = MakeMesh(TEXT("PreviewCube"), 50.f);
	Widget->SetHardStaticMesh(Mesh);
	EXPECT_EQ(Widget->Loads, 1);
	EXPECT_EQ(Widget->GetMeshRenderer().GetInitCount(), 1);
	Widget->SetUserData(1, 2, 3, 255);
	Widget->DelayTick(0.5f);

	// A reference to the widget's own renderer, so the count read after the second tick is the
	// current one and not a copy from here.
	const FWidgetMeshRenderer& Renderer = Widget->GetMeshRenderer();
	ASSERT_EQ(Renderer.GetRenderCount(), 1);
	EXPECT_NEAR(Widget->GetRotation().Yaw, 45.f, 1e-4f) << "the mesh turns by its speed";
	EXPECT_EQ(Renderer.GetLastUserData().W, 255u);
	EXPECT_TRUE(Renderer.WasLastTwoSided());
	// The mesh's centre lands at the framing point along X, and shows at the target's centre.
	const float Distance = UCorvainCaptureWidget::GetFramingDistance(FVector(50.f).Size(), 45.f);
	EXPECT_TRUE(Renderer.GetLastModel().GetOrigin().Equals(FVector(Distance, 0.f, 0.f), 0.01f));
	const FMatrix& ViewProjection = Renderer.GetLastViewProjection();
	// The two entries are how far one unit of world Z moves the image up and one unit of world Y
	// moves it right, by the row-vector order of the matrices.
	EXPECT_NEAR(ViewProjection.M[2][1] / ViewProjection.M[1][0], 2.f, 1e-4f) << "aspect 512 / 256: up scales twice as much as right";
	FBox2D Rect;
	ASSERT_TRUE(FWidgetMeshRenderer::ProjectBox(Mesh->GetBoundingBox(), Renderer.GetLastModel() * ViewProjection, FIntPoint(512, 256), Rect));
	EXPECT_TRUE(Rect.GetCenter().Equals(FVector2D(256.f, 128.f), 0.5f)) << *Rect.GetCenter().ToString();
	const TArray<FColor>& Pixels = Target->ReadPixels();
	ASSERT_EQ(Pixels.Num(), 512 * 256);
	// Row 128, column 256 of a picture 512 wide, its middle. The first pixel, a corner, must still
	// have the clear colour, which shows that the mesh is framed and not spread over the whole
	// target.
	EXPECT_NE(Pixels[128 * 512 + 256], Target->ClearColor.ToFColor(true)) << "the mesh fills the centre";
	EXPECT_EQ(Pixels[0], Target->ClearColor.ToFColor(true));

	Widget->SetVisibility(ESlateVisibility::Collapsed);
	Widget->DelayTick(0.5f);
	EXPECT_EQ(Renderer.GetRenderCount(), 1) << "hidden, it draws nothing";
	EXPECT_NEAR(Widget->GetRotation().Yaw, 45.f, 1e-4f) << "and does not turn";
}

TEST(MeshPreviewTest, OnlyTheLastSoftRequestBecomesLiveAndAnythingButAMeshSetsNone)
{
	UUITestCaptureWidget* Widget = MakePreview();
	UStaticMesh* First = MakeMesh(TEXT("SoftFirst"), 10.f);
	UStaticMesh* Second = MakeMesh(TEXT("SoftSecond"), 20.f);
	Widget->SetSoftStaticMesh(TSoftObjectPtr<UStaticMesh>(First));
	// The second request arrives while the first is pending and replaces it, so one load event is
	// heard and not two.
	Widget->SetSoftStaticMesh(TSoftObjectPtr<UStaticMesh>(Second));
	EXPECT_EQ(Widget->LiveStaticMesh, nullptr) << "nothing is drawn until the load completes";
	FinishLoads();
	EXPECT_EQ(Widget->LiveStaticMesh, Second);
	EXPECT_EQ(Widget->Loads, 1);

	UTextureRenderTarget2D* NotAMesh = NewObject<UTextureRenderTarget2D>(GetTransientPackage(), TEXT("NotAMesh"));
	// The pointer is built from a path, which is not checked against the mesh type, so the wrong
	// class shows itself when the load completes.
	Widget->SetSoftStaticMesh(TSoftObjectPtr<UStaticMesh>(FSoftObjectPath(NotAMesh)));
	FinishLoads();
	EXPECT_EQ(Widget->LiveStaticMesh, nullptr);
	EXPECT_EQ(Widget->Loads, 1);
	EXPECT_EQ(Widget->GetMeshRenderer().GetStaticMesh(), Second) << "the renderer keeps its last mesh";

	Widget->SetSoftStaticMesh(TSoftObjectPtr<UStaticMesh>(First));
	Widget->SetSoftStaticMesh(TSoftObjectPtr<UStaticMesh>());
	FinishLoads();
	EXPECT_EQ(Widget->LiveStaticMesh, nullptr) << "an empty request cancels the one loading";

	UUITestCaptureWidget* Gone = MakePreview();
	Gone->SetSoftStaticMesh(TSoftObjectPtr<UStaticMesh>(First));
	Gone->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
	// There is nothing to compare here: the widget was collected while its load was pending, and
	// the test passes if the completion does not reach into it.
	FinishLoads();
}

TEST(MapCaptureTest, RepeatedShowOnlyCallsKeepEachComponentOnce)
{
	UMapCaptureComponent* Capture = NewObject<UMapCaptureComponent>();
	EXPECT_EQ(Capture->PrimitiveRenderMode, ESceneCapturePrimitiveRenderMode::PRM_UseShowOnlyList);
	EXPECT_FALSE(Capture->ShowFlags.bFog);
	EXPECT_TRUE(Capture->ShowFlags.bDynamicShadows);
	AActor* Room = NewObject<AActor>();
	UStaticMeshComponent* Floor = NewObject<UStaticMeshComponent>(Room);
	UStaticMeshComponent* Walls = NewObject<UStaticMeshComponent>(Room);
	Room->AddOwnedComponent(Floor);
	Room->AddOwnedComponent(Walls);
	// The mode is moved off its default first; otherwise it could not be told which of the calls
	// below switches it to the list.
	Capture->PrimitiveRenderMode = ESceneCapturePrimitiveRenderMode::PRM_RenderScenePrimitives;
	Capture->ShowOnlyComponentUnique(Floor);
	EXPECT_EQ(Capture->PrimitiveRenderMode, ESceneCapturePrimitiveRenderMode::PRM_RenderScenePrimitives) << "one component leaves the mode";
	// Floor is already listed, so this call adds Walls alone. The repeat, the single Walls and the
	// two nulls then add nothing, which leaves two entries in the order they were first given.
	Capture->ShowOnlyActorComponentsUnique(Room);
	Capture->ShowOnlyActorComponentsUnique(Room);
	Capture->ShowOnlyComponentUnique(Walls);
	Capture->ShowOnlyActorComponentsUnique(nullptr);
	Capture->ShowOnlyComponentUnique(nullptr);
	EXPECT_EQ(Capture->PrimitiveRenderMode, ESceneCapturePrimitiveRenderMode::PRM_UseShowOnlyList);
	ASSERT_EQ(Capture->ShowOnlyComponents.Num(), 2);
	EXPECT_EQ(Capture->ShowOnlyComponents[0].Get(), Floor);
	EXPECT_EQ(Capture->ShowOnlyComponents[1].Get(), Walls);
	EXPECT_EQ(GetDefault<UMinimapMouseVelocityDataAsset>()->MousePanVelocity, 5.f);
}

TEST(SplineTubeTest, ASegmentASectionAndAShorterPolylineHidesTheRest)
{
	USplineProceduralMeshComponent* Tube = NewObject<USplineProceduralMeshComponent>();
	Tube->SetMeshActive(true);
	const auto Build = [Tube](int32 Count) {
		TArray<FVector> Points;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			// Every second point is 50 aside, so the polyline bends at each inner point: (0, 0),
			// (100, 50), (200, 0). A straight row would not test how the rings turn.
			Points.Add(FVector(100.f * Index, (Index % 2) * 50.f, 0.f));
		}
		Tube->SetPoints(Points, FVector(0.f, 0.f, 1.f));
		// The sections are looked at after a tick has followed the new points, as they would be in
		// a running game; no time needs to pass in it.
		Tube->TickComponent(0.f, LEVELTICK_All, nullptr);
	};
	const auto Visible = [Tube] {
		TArray<bool> Shown;
		// Hidden sections still count here, so the list shows both how many exist and which of
		// them are in use.
		for (int32 Index = 0; Index < Tube->GetNumSections(); ++Index)
		{
			Shown.Add(Tube->IsMeshSectionVisible(Index));
		}
		return Shown;
	};
	Build(1);
	EXPECT_EQ(Tube->GetNumSections(), 0) << "one point builds no section";
	Build(2);
	ASSERT_EQ(Tube->GetNumSections(), 1);
	const FProcMeshSection* Segment = Tube->GetProcMeshSection(0);
	// A section is two rings of PolyCount vertices joined by PolyCount quads of two triangles
	// each; with 8 sides that is 16 vertices and 48 indices. The rings close on themselves without
	// a doubled seam vertex.
	EXPECT_EQ(Segment->ProcVertexBuffer.Num(), 2 * Tube->PolyCount);
	EXPECT_EQ(Segment->ProcIndexBuffer.Num(), 3 * 2 * Tube->PolyCount);
	for (int32 Index = 0; Index < Segment->ProcVertexBuffer.Num(); ++Index)
	{
		// The vertices are stored ring by ring, so the integer division finds the ring: with 8
		// sides, vertex 7 is on ring 0 and vertex 8 on ring 1.
		const FSplineMeshControlPoint& Ring = Tube->GetControlPoints()[Index / Tube->PolyCount];
		const FVector Out = Segment->ProcVertexBuffer[Index].Position - Ring.Position;
		EXPECT_NEAR(Out.Size(), Tube->Radius, 1e-3f) << "vertex " << Index << " lies on its ring";
		EXPECT_NEAR(FVector::DotProduct(Out, Ring.Direction), 0.f, 1e-3f) << "the ring is square to the tube";
	}
	Build(5);
	EXPECT_EQ(Visible(), TArray<bool>({true, true, true, true}));
	Build(3);
	EXPECT_EQ(Visible(), TArray<bool>({true, true, false, false})) << "5 to 3 points hides sections 2 and 3";
	Build(4);
	EXPECT_EQ(Visible(), TArray<bool>({true, true, true, false})) << "a hidden section is reused";
	// Switching the tube off removes its sections, where a shorter polyline merely hides them, and
	// stops the tick.
	Tube->SetMeshActive(false);
	EXPECT_EQ(Tube->GetNumSections(), 0);
	EXPECT_FALSE(Tube->IsComponentTickEnabled());
}
