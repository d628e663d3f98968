// The painter's render pass: the flags it carries, when it is submitted, what reaches the
// target's pixels (revealed rooms and icons, through the camera), and the icon containers kept
// across passes, built on the game thread or on a worker and drawn inline or on a render thread.
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Player/ProgressManager.h"
#include "UI/Map/MinimapObject.h"
#include "Engine/Texture.h"
#include "Engine/TextureRenderTarget2D.h"
#include "HAL/IConsoleManager.h"
#include "MinimapGpuResources.h"
#include "MinimapMeshContainer.h"
#include "MinimapTestTypes.h"
#include "MinimapWorldTest.h"
#include "RenderingThread.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/MinimapPainter.h"
#include "UI/Map/StaticMinimapIconSettings.h"

namespace
{
	// Fixture for checks on real pixels. UsePainterWithTargets has to come before rooms or icons
	// are made, because it replaces the painter that the other helpers work on.
	class FMinimapRenderTest : public FMinimapWorldTest
	{
	protected:
		// Console variables belong to the process, not to the world, so a value left at 0 would
		// reach later tests. The rendering thread is stopped before the base class takes the world
		// down, so that no queued command outlives the objects it draws. This also runs after a
		// failed ASSERT has cut a test short.
		virtual void TearDown() override
		{
			SetConsoleVariable(TEXT("ZRN.Minimap.EnableRendering"), TEXT("1"));
			SetConsoleVariable(TEXT("ZRN.Minimap.AsyncCustomRender"), TEXT("1"));
			StopRenderingThread();
			FMinimapWorldTest::TearDown();
		}

		static void SetConsoleVariable(const TCHAR* Name, const TCHAR* Value)
		{
			IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name);
			// A fatal assertion returns from this function only; the calling test goes on. It does
			// keep a missing variable from being dereferenced on the next line.
			ASSERT_NE(Variable, nullptr) << Name;
			Variable->Set(Value);
		}

		// A painter of its own with a 64 x 64 target and a grid, so its projections are built at
		// its begin play; it takes over from the game state's painter for the checks.
		void UsePainterWithTargets()
		{
			// Deferred spawning holds back begin play until FinishSpawning. The target, grid and
			// fields of view must be set in between, since the projections are computed from them
			// at begin play.
			AMinimapPainter* Drawn = World->SpawnActorDeferred<AMinimapPainter>(AMinimapPainter::StaticClass(), FTransform::Identity);
			Target = NewObject<UTextureRenderTarget2D>(Drawn);
			Target->InitAutoFormat(64, 64);
			Target->ClearColor = FLinearColor::Black;
			// Both views share one target, so CentrePixel reads the right one whatever mode the
			// painter is in.
			Drawn->MinimapTargetGame = Target;
			Drawn->MinimapTargetPause = Target;
			Drawn->MinimapGridTexture = NewObject<UTexture>(Drawn);
			Drawn->GameViewSettings.Fov = 5.f;
			Drawn->PauseViewSettings.Fov = 5.f;
			Drawn->FinishSpawning(FTransform::Identity);
			// The earlier painter stays in the world but stops ticking, so it no longer works
			// alongside the new one. The recorder has to be moved over as well, or it would go on
			// listening to the old painter.
			Painter->SetActorTickEnabled(false);
			Painter = Drawn;
			Recorder->Watch(Painter);
		}

		// Flushing first makes sure that draws queued for the render thread have reached the
		// target. The index is row 32 times 64 plus column 32, which is 2080. A read of the wrong
		// size returns a colour that equals none of the literal colours the tests expect.
		FColor CentrePixel()
		{
			FlushRenderingCommands();
			const TArray<FColor>& Pixels = Target->ReadPixels();
			return Pixels.Num() == 64 * 64 ? Pixels[32 * 64 + 32] : FColor(1, 2, 3, 4);
		}

		AMinimapIcon* SpawnIcon(const FVector& WorldLocation, const FLinearColor& Color)
		{
			AMinimapIcon* Icon = World->SpawnActor<AMinimapIcon>(AMinimapIcon::StaticClass(), FTransform(WorldLocation));
			// A detached icon without time limit: the painter leaves it as it is.
			Icon->DetachedIconGuid = FGuid::NewGuid();
			Icon->GetStaticMeshComponent()->SetVisibility(true);
			Icon->SpriteColor = Color;
			Painter->RegisterIcon(Icon);
			return Icon;
		}

		// The focus on room 0's centre, the camera looking straight down.
		void LookAtRoomZero()
		{
			Painter->SetMinimapFocusWorldLocation(RoomCentre(0));
			// Set in world space, so that a rotation on the arm's parent cannot tilt the view away
			// from the centre pixel.
			Painter->SpringArmComponent->SetWorldRotation(FRotator(-90.f, 0.f, 0.f));
		}

		UTextureRenderTarget2D* Target = nullptr;
	};

	const FColor Black(0, 0, 0, 255);
}

// The flags are independent bits: boss key 1, teleport mode 2, objective display 4, local player
// dead 8. Game and Pause add nothing, and the last case sets all of them: 1 + 2 + 4 + 8 = 15.
TEST_F(FMinimapRenderTest, RenderFlagsFollowTheModeAndThePlayersState)
{
	struct FCase
	{
		EMinimapMode Mode;
		bool bBossKey;
		bool bObjective;
		bool bDead;
		uint32 Flags;
	};
	const FCase Cases[] = {
		{EMinimapMode::Game, false, false, false, 0},
		{EMinimapMode::Pause, false, false, false, 0},
		{EMinimapMode::Teleport, false, false, false, 2},
		{EMinimapMode::Game, true, false, false, 1},
		{EMinimapMode::Game, false, true, false, 4},
		{EMinimapMode::Pause, false, false, true, 8},
		{EMinimapMode::Teleport, true, true, true, 15},
	};
	for (const FCase& Case : Cases)
	{
		// All four inputs are written in every case because they persist on the painter; one left
		// out would carry its bit into the next case.
		FMinimapPainterTestAccess::SetMode(*Painter, Case.Mode);
		Painter->bHasBossKey = Case.bBossKey;
		Painter->SetMaterialParam_ObjectiveDisplay(Case.bObjective);
		Painter->bLocalPlayerDead = Case.bDead;
		EXPECT_EQ(Painter->GetRenderFlags(), Case.Flags) << static_cast<int32>(Case.Mode) << Case.bBossKey << Case.bObjective << Case.bDead;
	}
}

TEST_F(FMinimapRenderTest, TheProjectionIsAReversedDepthPerspectiveWithoutAFarPlane)
{
	UsePainterWithTargets();
	const FMatrix& M = Painter->GetRenderTargetProjection(EMinimapMode::Game);
	// The field of view is the full angle, so half of it, 2.5 degrees, goes into the tangent: 5 *
	// PI / 360 radians, which gives about 22.9.
	const float InvTan = 1.f / FMath::Tan(5.f * PI / 360.f);
	EXPECT_NEAR(M.M[0][0], InvTan, 1e-3f);
	EXPECT_NEAR(M.M[1][1], InvTan, 1e-3f) << "a square target";
	// With row vectors, these terms give a clip depth of 10 and a w equal to the view depth z, so
	// the stored depth is 10 / z: 1 at the near plane, 0.1 at z = 100, and towards 0 with
	// distance. No far plane enters into it.
	EXPECT_EQ(M.M[2][2], 0.f);
	EXPECT_EQ(M.M[2][3], 1.f);
	EXPECT_EQ(M.M[3][2], 10.f) << "the engine's near plane";
	EXPECT_EQ(M.M[3][3], 0.f);
}

TEST_F(FMinimapRenderTest, RenderingOffOrAJobRunningKeepsTheRegeneratedMeshes)
{
	UsePainterWithTargets();
	MakeRooms(2);
	Run();
	// No frame has run since Run, so the job still counts as running. Both ways of submitting must
	// refuse, because the worker is writing the meshes a pass would read.
	EXPECT_FALSE(Painter->SubmitMinimapRenderPass(DeltaSeconds, 0.f)) << "the job owns the meshes";
	EXPECT_FALSE(Painter->SubmitMinimapRenderPassAsync(DeltaSeconds, 0.f));
	ASSERT_TRUE(WaitForGeometry());
	SetConsoleVariable(TEXT("ZRN.Minimap.EnableRendering"), TEXT("0"));
	// Ticks with rendering off must leave the regenerated mark alone. If it were cleared without a
	// pass, the new geometry would not be taken over once rendering is back on.
	Frames(3);
	EXPECT_TRUE(Painter->AreMeshesRegenerated());
	EXPECT_FALSE(Painter->GetGpuResources().IsValid()) << "no pass yet";
	SetConsoleVariable(TEXT("ZRN.Minimap.EnableRendering"), TEXT("1"));
	Frames(1);
	EXPECT_FALSE(Painter->AreMeshesRegenerated());
	ASSERT_TRUE(Painter->GetGpuResources().IsValid());
}

// The same sequence runs for each way of building and drawing the pass: an unrevealed room, a
// revealed room, an icon over it, and the icon gone again. The cases share one painter, so each
// has to hand it on in its starting state.
TEST_F(FMinimapRenderTest, APassDrawsTheRevealedRoomsAndTheIconsThroughTheCamera)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bAsync;
		bool bRenderThread;
	};
	const FCase Cases[] = {{TEXT("game thread"), false, false}, {TEXT("worker"), true, false}, {TEXT("worker and render thread"), true, true}};
	UsePainterWithTargets();
	MakeRooms(2);
	Run();
	ASSERT_TRUE(WaitForGeometry());
	for (const FCase& Case : Cases)
	{
		if (Case.bRenderThread)
		{
			StartRenderingThread();
		}
		LookAtRoomZero();
		// The asynchronous submit returns before its work is done. The worker is waited for first,
		// as it may still be queueing draws; only then does the flush in CentrePixel cover all of
		// them.
		const auto Pass = [&] {
			if (Case.bAsync)
			{
				EXPECT_TRUE(Painter->SubmitMinimapRenderPassAsync(DeltaSeconds, 0.f));
				Painter->WaitForRenderTask();
			}
			else
			{
				EXPECT_TRUE(Painter->SubmitMinimapRenderPass(DeltaSeconds, 0.f));
			}
			return CentrePixel();
		};
		// Black is the target's clear colour, so it means that nothing was drawn at the centre.
		EXPECT_EQ(Pass(), Black) << Case.Name << ": room 0 not found yet";
		Painter->RevealHiddenRoom(0);
		const FColor Floor = Pass();
		EXPECT_NE(Floor, Black) << Case.Name;
		EXPECT_GT(Floor.B, Floor.R) << Case.Name << ": the floor's blue";

		// MapWorldToMinimap3d gives a position in the attachment component's space, and icons are
		// actors placed in world space, hence the extra transform. It puts the icon over room 0's
		// centre, under the camera's centre pixel.
		AMinimapIcon* Icon = SpawnIcon(Painter->MinimapAttachmentComponent->GetComponentTransform().TransformPosition(Painter->MapWorldToMinimap3d(RoomCentre(0))), FLinearColor::Red);
		EXPECT_EQ(Pass(), FColor(255, 0, 0, 255)) << Case.Name << ": the icon's dot in its colour";
		Icon->Destroy();
		// The exact floor colour must return, which shows that a container kept across passes no
		// longer draws the destroyed icon.
		EXPECT_EQ(Pass(), Floor) << Case.Name;
		// Back to the state before the first pass: a rebuild forgets revealed rooms but keeps
		// forced hiding, so the hiding is lifted before it. Without this, the next case would not
		// find room 0 black.
		StopRenderingThread();
		Painter->ForceRoomHiddenFromGameMinimap(0, true);
		Painter->ResetHiddenRooms();
		Painter->RebuildMinimapGeometry();
		ASSERT_TRUE(WaitForGeometry());
	}
}

TEST_F(FMinimapRenderTest, IconContainersKeepTheIconsStillDrawnAndDropTheOnesGone)
{
	UsePainterWithTargets();
	// With the pass built on the game thread, the container is complete when the frame returns and
	// can be read without waiting for a worker.
	SetConsoleVariable(TEXT("ZRN.Minimap.AsyncCustomRender"), TEXT("0"));
	AMinimapIcon* Kept = SpawnIcon(FVector(0.f, 0.f, 0.f), FLinearColor::Green);
	AMinimapIcon* Gone = SpawnIcon(FVector(100.f, 0.f, 0.f), FLinearColor::Blue);
	AMinimapIcon* Hidden = SpawnIcon(FVector(200.f, 0.f, 0.f), FLinearColor::White);
	Frames(1);
	EXPECT_EQ(Painter->GetMeshIconContainer().Num(), 3);
	Gone->Destroy();
	Hidden->GetStaticMeshComponent()->SetVisibility(false);
	Frames(1);
	EXPECT_EQ(Painter->GetMeshIconContainer().Num(), 1);
	EXPECT_NE(Painter->GetMeshIconContainer().Find(Kept), nullptr);
	// The container and the lists differ on purpose: the hidden icon leaves the container but
	// stays listed, because it may be shown again. Two remain, Kept and Hidden.
	EXPECT_EQ(Painter->GetPauseMapIcons().Num(), 2) << "the tick drops the stale icon from the lists";
}

TEST_F(FMinimapRenderTest, ThePathHighlightIsDrawnInItsSettingsColourOrWithZeroUserDataWithoutThem)
{
	UsePainterWithTargets();
	LookAtRoomZero();
	UInstancedStaticMeshComponent* Path = Painter->PathHighlightComponent;
	Path->SetStaticMesh(NewObject<UStaticMesh>(Painter));
	// Instances are placed relative to their component, so the minimap position is used as it is,
	// without the world transform that an icon needs.
	Path->AddInstance(FTransform(Painter->MapWorldToMinimap3d(RoomCentre(0))));
	ASSERT_TRUE(Painter->SubmitMinimapRenderPass(DeltaSeconds, 0.f));
	// Alpha tells the outcomes apart: the cleared target is black with alpha 255, so alpha 0
	// proves that the highlight was drawn, with all its colour data at zero.
	EXPECT_EQ(CentrePixel(), FColor(0, 0, 0, 0)) << "no settings: no colour at all";
	Painter->PathHighlightIconSettings = NewObject<UStaticMinimapIconSettings>(Painter);
	Painter->PathHighlightIconSettings->Settings.SpriteColor = FLinearColor::Green;
	ASSERT_TRUE(Painter->SubmitMinimapRenderPass(DeltaSeconds, 0.f));
	EXPECT_EQ(CentrePixel(), FColor(0, 255, 0, 255));
	Path->SetVisibility(false);
	ASSERT_TRUE(Painter->SubmitMinimapRenderPass(DeltaSeconds, 0.f));
	EXPECT_EQ(CentrePixel(), Black) << "a hidden highlight is not drawn";
}

// The tower filter goes by an icon's cached room, with remote and dead players exempt by their
// type. What is checked is membership of the container, not pixels, so all the icons can sit at
// the origin.
TEST_F(FMinimapRenderTest, InTheTowerOnlyTheActiveRoomsIconsAndThePlayersAreDrawn)
{
	UsePainterWithTargets();
	SetConsoleVariable(TEXT("ZRN.Minimap.AsyncCustomRender"), TEXT("0"));
	MakeRooms(3);
	Run(EBiome::TimelessTower);
	ASSERT_TRUE(WaitForGeometry());
	// The filter applies once a room has been explored. Setting this back to 0 at the end brings
	// back the enemy in room 2, although the active room is still 1.
	UProgressManager::Get(World)->BiomeExploredRooms = 1;
	Painter->ActiveRoomIndex = 1;
	const auto Icon = [&](EMinimapObjectType Type, int32 Room) {
		AActor* Owner = World->SpawnActor<AActor>();
		UMinimapObject* Object = NewObject<UMinimapObject>(Owner);
		Object->ObjectType = Type;
		AMinimapIcon* New = SpawnIcon(FVector::ZeroVector, FLinearColor::Red);
		New->MinimapObject = Object;
		New->SetDisplayedObjectType(Object->GetObjectType());
		New->CachedRoomIndex = Room;
		return New;
	};
	AMinimapIcon* Here = Icon(EMinimapObjectType::Enemy, 1);
	AMinimapIcon* There = Icon(EMinimapObjectType::Enemy, 2);
	AMinimapIcon* Unresolved = Icon(EMinimapObjectType::Enemy, -1);
	// These two are outside active room 1, in rooms 2 and 0, so the room filter alone would drop
	// them.
	AMinimapIcon* Remote = Icon(EMinimapObjectType::RemotePlayer, 2);
	AMinimapIcon* Dead = Icon(EMinimapObjectType::DeadPlayer, 0);
	Frames(1);
	const FMinimapMeshContainer& Drawn = Painter->GetMeshIconContainer();
	EXPECT_NE(Drawn.Find(Here), nullptr);
	EXPECT_EQ(Drawn.Find(There), nullptr);
	EXPECT_EQ(Drawn.Find(Unresolved), nullptr) << "resolved this frame, drawn from the next if it is here";
	EXPECT_NE(Drawn.Find(Remote), nullptr);
	EXPECT_NE(Drawn.Find(Dead), nullptr);

	UProgressManager::Get(World)->BiomeExploredRooms = 0;
	Frames(1);
	EXPECT_NE(Painter->GetMeshIconContainer().Find(There), nullptr) << "before the first explored room, every icon";
}
