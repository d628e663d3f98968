// The painter's render pass: the projections, what a pass holds, the icons it gathers, and the
// synchronous and asynchronous ways of handing it to the render plug-in.
#include "Async/TaskGraphInterfaces.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/Texture.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/SpringArmComponent.h"
#include "HAL/IConsoleManager.h"
#include "Math/RotationMatrix.h"
#include "MiniMapRenderData.h"
#include "MinimapGpuResources.h"
#include "MinimapRenderer.h"
#include "RenderCore.h"
#include "RenderingThread.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/MinimapPainter.h"
#include "UI/Map/MinimapPassSnapshot.h"
#include "UI/Map/StaticMinimapIconSettings.h"

namespace
{
	// Any value below 1 makes SubmitRenderPass return before it does any work.
	TAutoConsoleVariable<int32> CVarMinimapEnableRendering(TEXT("ZRN.Minimap.EnableRendering"), 1, TEXT("Enable or disable minimap rendering. Enabled by default."));
	// Read on every submission, so the route can be switched while running.
	TAutoConsoleVariable<bool> CVarMinimapAsyncCustomRender(TEXT("ZRN.Minimap.AsyncCustomRender"), true, TEXT("By default, enable async CustomRender."));

	// The engine's view axes: depth along the view direction, then right, then up.
	const FMatrix ViewAxisSwap(FPlane(0.f, 0.f, 1.f, 0.f), FPlane(1.f, 0.f, 0.f, 0.f), FPlane(0.f, 1.f, 0.f, 0.f), FPlane(0.f, 0.f, 0.f, 1.f));

	// A reversed-Z perspective with no far plane.
	FMatrix ReversedZProjection(float FovDegrees, const UTextureRenderTarget2D& Target)
	{
		// Degrees times PI / 360 is half the angle in radians: 90 degrees gives PI / 4 and an
		// InvTan of 1. The lower limit keeps a zero angle from dividing by a zero tangent.
		const float HalfAngle = FMath::Max(FovDegrees, 0.001f) * PI / 360.f;
		const float InvTan = 1.f / FMath::Tan(HalfAngle);
		const float Aspect = Target.SizeY != 0 ? static_cast<float>(Target.SizeX) / Target.SizeY : 1.f;
		FMatrix M(ForceInit);
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Column = 0; Column < 4; ++Column)
			{
				M.M[Row][Column] = 0.f;
			}
		}
		M.M[0][0] = InvTan;
		// The field of view is horizontal; the vertical scale follows from the target's shape. A
		// 200 by 100 target has an aspect of 2, so Y is scaled twice as much as X.
		M.M[1][1] = Aspect * InvTan;
		// Copies view depth into W, so the perspective divide yields near / depth: 1 at the near
		// plane, 0.5 at twice that distance, and towards 0 far away. Depth tests must therefore
		// treat greater as nearer.
		M.M[2][3] = 1.f;
		M.M[3][2] = GNearClippingPlane;
		return M;
	}

	FMinimapPerIconUserData IconUserData(const AMinimapIcon& Icon, float SpriteScale)
	{
		FMinimapPerIconUserData Data;
		Data.Color = Icon.SpriteColor;
		Data.Flags = Icon.GetIconFlags();
		Data.SpriteScale = SpriteScale;
		return Data;
	}

	bool IsDrawableInstancedMesh(const UInstancedStaticMeshComponent* Component)
	{
		return Component != nullptr && Component->GetStaticMesh() != nullptr && Component->IsVisible() && Component->GetInstanceCount() > 0;
	}
}

// The transpose of a pure rotation is its inverse, so this turns world directions into the
// camera's axes before projecting. The matrix holds no translation; the eye position travels
// separately as ViewLocation.
FMatrix AMinimapPainter::MakeViewProjection(const FRotator& Rotation, const FMatrix& Projection)
{
	return FRotationMatrix(Rotation).GetTransposed() * ViewAxisSwap * Projection;
}

// The results depend on each target's size and field of view, so they must be rebuilt when either
// changes. A missing target leaves its earlier projection as it was.
void AMinimapPainter::BuildProjections()
{
	if (MinimapTargetGame != nullptr)
	{
		RenderTargetProjectionGame = ReversedZProjection(GameViewSettings.Fov, *MinimapTargetGame);
	}
	if (MinimapTargetPause != nullptr)
	{
		RenderTargetProjectionPause = ReversedZProjection(PauseViewSettings.Fov, *MinimapTargetPause);
	}
}

uint32 AMinimapPainter::GetRenderFlags() const
{
	return (bHasBossKey ? EMiniMapRenderFlags::HasBossKey : 0u) | (MinimapMode == EMinimapMode::Teleport ? EMiniMapRenderFlags::TeleportMap : 0u) |
		(bObjectiveDisplay ? EMiniMapRenderFlags::ObjectiveDisplay : 0u) | (bLocalPlayerDead ? EMiniMapRenderFlags::LocalPlayerDead : 0u);
}

// Created once and then kept; each snapshot carries a reference to the same resources.
void AMinimapPainter::MakeGpuResources()
{
	if (!GpuResources.IsValid())
	{
		GpuResources = FMinimapGpuResources::Create();
	}
}

// Blocks the game thread until the last dispatched AssemblePass is done. RebuildMinimapGeometry
// relies on it before destroying the meshes, and the asynchronous route before it gathers again.
void AMinimapPainter::WaitForRenderTask()
{
	if (RenderTask.IsValid() && !RenderTask->IsComplete())
	{
		RenderTask->Wait(ENamedThreads::GameThread);
	}
}

void AMinimapPainter::SubmitRenderPass(float DeltaSeconds)
{
	if (CVarMinimapEnableRendering.GetValueOnGameThread() < 1)
	{
		return;
	}
	const float WorldTime = GetWorld() != nullptr ? GetWorld()->GetTimeSeconds() : 0.f;
	const bool bSubmitted = CVarMinimapAsyncCustomRender.GetValueOnGameThread() ? SubmitMinimapRenderPassAsync(DeltaSeconds, WorldTime) : SubmitMinimapRenderPass(DeltaSeconds, WorldTime);
	if (bSubmitted)
	{
		// Cleared only once a pass has been accepted. A refused pass leaves the flag set, so a
		// later one still tells the renderer that the meshes are new.
		bMeshesRegenerated = false;
	}
}

// Gathers and assembles on the calling thread, with the snapshot on the stack. The result tells
// SubmitRenderPass whether it may clear bMeshesRegenerated.
bool AMinimapPainter::SubmitMinimapRenderPass(float DeltaSeconds, float WorldTimeSeconds)
{
	// While this task is set, a worker may still be filling FloorMesh and OutlineMesh, so they
	// must not be copied. FinishGeometryJob resets it on the game thread.
	if (GenerationTask.IsValid())
	{
		return false;
	}
	MakeGpuResources();
	UTextureRenderTarget2D* Target = MinimapMode == EMinimapMode::Game ? MinimapTargetGame : MinimapTargetPause;
	if (!IsValid(MinimapGridTexture) || !IsValid(Target))
	{
		return true;
	}
	FMinimapPassSnapshot Snapshot;
	Snapshot.DeltaSeconds = DeltaSeconds;
	Snapshot.WorldTimeSeconds = WorldTimeSeconds;
	if (GatherPassSnapshot(Snapshot))
	{
		AssemblePass(Snapshot);
	}
	return true;
}

bool AMinimapPainter::SubmitMinimapRenderPassAsync(float DeltaSeconds, float WorldTimeSeconds)
{
	if (GenerationTask.IsValid())
	{
		return false;
	}
	// Keeps at most one assembly in flight, which matters because RenderTask tracks just the
	// latest one.
	WaitForRenderTask();
	MakeGpuResources();
	UTextureRenderTarget2D* Target = MinimapMode == EMinimapMode::Game ? MinimapTargetGame : MinimapTargetPause;
	if (!IsValid(MinimapGridTexture) || !IsValid(Target))
	{
		return false;
	}
	// The game thread reads the painter into plain values; the worker only turns them into
	// render data, touching no game object.
	TSharedRef<FMinimapPassSnapshot, ESPMode::ThreadSafe> Snapshot = MakeShared<FMinimapPassSnapshot, ESPMode::ThreadSafe>();
	Snapshot->DeltaSeconds = DeltaSeconds;
	Snapshot->WorldTimeSeconds = WorldTimeSeconds;
	if (!GatherPassSnapshot(*Snapshot))
	{
		return true;
	}
	// The worker is handed the painter itself, not a weak pointer (those are resolved on the game
	// thread only): the painter's end of play and destructor wait for this task.
	AMinimapPainter* Self = this;
	// The lambda shares ownership of the snapshot, so the values outlive this call until the
	// worker has finished with them.
	RenderTask = FFunctionGraphTask::CreateAndDispatchWhenReady([Self, Snapshot]() { Self->AssemblePass(*Snapshot); }, TStatId(), nullptr, ENamedThreads::AnyNormalThreadNormalTask);
	// A picture of the target taken meanwhile waits for this pass.
	Target->AddDrawPrerequisite(RenderTask);
	return true;
}

// Checks all it needs before writing anything, so a false result means an untouched snapshot and
// nothing to assemble. Must run on the game thread, as it reads components and icons.
bool AMinimapPainter::GatherPassSnapshot(FMinimapPassSnapshot& Snapshot)
{
	const bool bGame = MinimapMode == EMinimapMode::Game;
	UTextureRenderTarget2D* Target = bGame ? MinimapTargetGame : MinimapTargetPause;
	const USceneComponent* Eye = bGame ? GameViewTransform : PauseViewTransform;
	if (Target == nullptr || MinimapGridTexture == nullptr || Eye == nullptr || !IsValid(SpringArmComponent))
	{
		return false;
	}
	const FRotator CameraRotation = SpringArmComponent->GetComponentRotation();
	Snapshot.GpuResources = GpuResources;
	Snapshot.RenderTarget = Target;
	Snapshot.GridTexture = MinimapGridTexture;
	// The same rotation feeds both the matrix and CameraRotation, so the two cannot disagree
	// within a pass. The projection must match the target chosen above.
	Snapshot.ViewProjectionMatrix = MakeViewProjection(CameraRotation, bGame ? RenderTargetProjectionGame : RenderTargetProjectionPause);
	Snapshot.ViewLocation = Eye->GetComponentLocation();
	Snapshot.CameraRotation = CameraRotation;
	Snapshot.MinimapToWorld = IsValid(MinimapAttachmentComponent) ? MinimapAttachmentComponent->GetComponentTransform().ToMatrixWithScale() : FMatrix::Identity;
	Snapshot.LastCameraRotation = LastCameraRotation;
	Snapshot.PlayerIconLocation = PlayerIconLocation;
	Snapshot.ObjectivePoint = ObjectivePoint;
	Snapshot.HostIconLocation = HostIconLocation;
	Snapshot.TetherTriggerDistanceHorizontal = TetherTriggerDistanceHorizontal;
	Snapshot.TetherTriggerDistanceVertical = TetherTriggerDistanceVertical;
	Snapshot.RenderFlags = GetRenderFlags();
	Snapshot.bIsGameMap = bGame;
	Snapshot.bMeshesRegenerated = bMeshesRegenerated;
	Snapshot.FloorMesh = FloorMesh;
	Snapshot.OutlineMesh = OutlineMesh;
	// Comes after the two copies above, so that the snapshot takes the meshes before the painter's
	// own release their construction data.
	FloorMesh.ReleaseConstructionData();
	OutlineMesh.ReleaseConstructionData();
	// The same lock guards the icon containers in AssemblePass. It is released before that method
	// runs, and the early return above happens before it is taken.
	RenderLock.Lock();
	GatherIcons(Snapshot);
	RenderLock.Unlock();
	return true;
}

// Player icons pass whatever their room. A visible icon with no known room is looked up here but
// still answers false in this call. With room 7 active, an icon at -1 stores 7 now and is drawn
// from the next pass on. While the index stays -1, the lookup is repeated.
bool AMinimapPainter::IsIconInCurrentRoom(AMinimapIcon& Icon) const
{
	const EMinimapObjectType Type = Icon.GetDisplayedObjectType();
	if (Icon.CachedRoomIndex == ActiveRoomIndex || Type == EMinimapObjectType::Player || Type == EMinimapObjectType::DeadPlayer || Type == EMinimapObjectType::RemotePlayer)
	{
		return true;
	}
	if (Icon.IsIconVisible() && Icon.CachedRoomIndex == -1 && IsValid(Icon.MinimapObject))
	{
		Icon.CachedRoomIndex = ARoomOverseer::GetActorRoomIndex(Icon.MinimapObject->GetOwner(), -1);
	}
	return false;
}

void AMinimapPainter::GatherIcons(FMinimapPassSnapshot& Snapshot)
{
	TArray<TWeakObjectPtr<AMinimapIcon>>& Icons = MinimapMode == EMinimapMode::Game ? GameMapIcons : PauseMapIcons;
	const UProgressManager* Progress = UProgressManager::Get(this);
	// Tower mode limits the map to the active room only after at least one room is explored;
	// without a progress manager all icons stay eligible.
	const bool bCurrentRoomOnly = bTowerMode && Progress != nullptr && Progress->GetBiomeExploredRooms() > 0;
	Snapshot.IconsDrawn.Reserve(Icons.Num());
	// Walking backwards makes RemoveAtSwap harmless to the loop. If slot 2 of five is dead, the
	// icon from slot 4 moves into it, and that one has already been visited.
	for (int32 Index = Icons.Num() - 1; Index >= 0; --Index)
	{
		AMinimapIcon* Icon = Icons[Index].Get();
		if (Icon == nullptr || !IsValid(Icon))
		{
			Icons.RemoveAtSwap(Index);
			continue;
		}
		if (bCurrentRoomOnly && !IsIconInCurrentRoom(*Icon))
		{
			continue;
		}
		const UStaticMeshComponent* Root = Icon->GetStaticMeshComponent();
		if (Root != nullptr && Root->IsVisible())
		{
			// An icon counts as a billboard only if it uses the shared billboard mesh and has its
			// own billboard texture; otherwise it is drawn as a mesh with MeshTexture.
			// AssemblePass keeps a separate container for each kind.
			const bool bBillboard = Root->GetStaticMesh() == BillboardIconMesh && IsValid(Icon->BillboardTexture);
			FMinimapMeshContainerEntry& Entry = bBillboard ? Snapshot.BillboardEntries.AddDefaulted_GetRef() : Snapshot.MeshEntries.AddDefaulted_GetRef();
			Entry.Icon = Icon;
			Entry.Mesh = Root->GetStaticMesh();
			Entry.Texture = bBillboard ? Icon->BillboardTexture : Icon->MeshTexture;
			Entry.Transform = Root->GetComponentTransform();
			Entry.UserData = IconUserData(*Icon, Icon->GetIconSpriteScale());
			Entry.bStatic = IsValid(Icon->MinimapObject) && Icon->MinimapObject->bIconIsStatic;
			Snapshot.IconsDrawn.Add(Icon);
		}
		// Tested apart from the root mesh, so a trail can be drawn while its icon is hidden.
		// Trails are not added to IconsDrawn, since they are gathered afresh for each pass.
		if (IsDrawableInstancedMesh(Icon->TrailMeshes))
		{
			FMinimapInstancedMeshContainer Trail;
			Trail.Add(Icon->TrailMeshes, Icon->MeshTexture, IconUserData(*Icon, 0.f));
			Snapshot.InstancedEntries.Append(Trail.GetEntries());
		}
	}
	// The path belongs to no icon, so it skips the room filter. Without settings it is still
	// drawn, with no texture and default user data.
	if (IsDrawableInstancedMesh(PathHighlightComponent))
	{
		FMinimapPerIconUserData Data;
		const UTexture* Texture = nullptr;
		if (PathHighlightIconSettings != nullptr)
		{
			Texture = PathHighlightIconSettings->Settings.MeshTexture;
			Data.Color = PathHighlightIconSettings->Settings.SpriteColor;
			Data.Flags = PathHighlightIconSettings->Settings.PackFlags();
		}
		FMinimapInstancedMeshContainer Path;
		Path.Add(PathHighlightComponent, Texture, Data);
		Snapshot.InstancedEntries.Append(Path.GetEntries());
	}
}

// Runs on a worker or on the calling thread, so it takes its input from the snapshot and not from
// live components. The only painter state it touches is the icon containers and drawn lists, under
// RenderLock.
void AMinimapPainter::AssemblePass(const FMinimapPassSnapshot& Snapshot)
{
	FMiniMapRenderData Data;
	Data.GpuResources = Snapshot.GpuResources;
	Data.RenderTarget = Snapshot.RenderTarget;
	Data.GridTexture = Snapshot.GridTexture;
	Data.ViewProjectionMatrix = Snapshot.ViewProjectionMatrix;
	Data.ViewLocation = Snapshot.ViewLocation;
	Data.CameraRotation = Snapshot.CameraRotation;
	Data.CameraQuat = Snapshot.CameraRotation.Quaternion();
	Data.MinimapToWorld = Snapshot.MinimapToWorld;
	Data.LastCameraRotation = Snapshot.LastCameraRotation;
	Data.PlayerIconLocation = Snapshot.PlayerIconLocation;
	Data.ObjectivePoint = Snapshot.ObjectivePoint;
	Data.HostIconLocation = Snapshot.HostIconLocation;
	Data.TetherTriggerDistanceHorizontal = Snapshot.TetherTriggerDistanceHorizontal;
	Data.TetherTriggerDistanceVertical = Snapshot.TetherTriggerDistanceVertical;
	Data.RenderFlags = Snapshot.RenderFlags;
	Data.bIsGameMap = Snapshot.bIsGameMap;
	Data.bMeshesRegenerated = Snapshot.bMeshesRegenerated;
	Data.DeltaSeconds = Snapshot.DeltaSeconds;
	Data.WorldTimeSeconds = Snapshot.WorldTimeSeconds;
	Data.FloorMesh = Snapshot.FloorMesh;
	Data.OutlineMesh = Snapshot.OutlineMesh;

	RenderLock.Lock();
	for (const FMinimapMeshContainerEntry& Entry : Snapshot.BillboardEntries)
	{
		// The containers live on between passes, so entries are added here and icons that vanished
		// have to be removed explicitly below.
		BillboardIconContainer.Add(Entry);
	}
	for (const FMinimapMeshContainerEntry& Entry : Snapshot.MeshEntries)
	{
		MeshIconContainer.Add(Entry);
	}
	// The icons drawn last frame and not this one (a set, not a search of the list per icon).
	IconsDrawnThisFrameSet.Reset();
	IconsDrawnThisFrameSet.Append(Snapshot.IconsDrawn);
	// Leaves only the icons that have vanished. If the last pass drew A, B and C and this one
	// draws B and D, the list shrinks to A and C, which RemoveOld then receives.
	for (int32 Index = IconsDrawnLastFrame.Num() - 1; Index >= 0; --Index)
	{
		if (IconsDrawnThisFrameSet.Contains(IconsDrawnLastFrame[Index]))
		{
			IconsDrawnLastFrame.RemoveAtSwap(Index);
		}
	}
	BillboardIconContainer.RemoveOld(IconsDrawnLastFrame);
	MeshIconContainer.RemoveOld(IconsDrawnLastFrame);
	// Copied after the removal, so the pass carries no icon that has just vanished, and under the
	// lock, so no other pass can alter the containers midway.
	Data.BillboardIcons = BillboardIconContainer;
	Data.MeshIcons = MeshIconContainer;
	IconsDrawnThisFrame = Snapshot.IconsDrawn;
	// Must follow the RemoveOld calls, which need the reduced list; from here on it is the full
	// list that the next pass compares against.
	IconsDrawnLastFrame = IconsDrawnThisFrame;
	for (const FMinimapInstancedMeshEntry& Entry : Snapshot.InstancedEntries)
	{
		Data.InstancedMeshes.Add(Entry);
	}
	// Queued while the lock is still held, so draws are issued in the order in which their passes
	// updated the containers.
	QueueDraw(MoveTemp(Data));
	RenderLock.Unlock();
}

void AMinimapPainter::QueueDraw(FMiniMapRenderData&& Data)
{
	// On the rendering thread, or on the game thread when there is no separate one, the draw can
	// run at once. Any other thread, such as the worker of the asynchronous route, has to queue a
	// command.
	if (IsInRenderingThread() || (!GIsThreadedRendering && IsInGameThread()))
	{
		RenderMiniMap(FRHICommandListExecutor::GetImmediateCommandList(), MoveTemp(Data));
		return;
	}
	// The data is moved into the command, so the caller's copy is spent after this line. The
	// lambda is mutable because it moves the data on again when it runs.
	ENQUEUE_RENDER_COMMAND(MinimapRenderPass)([Copy = MoveTemp(Data)](FRHICommandListImmediate& RHICmdList) mutable {
		if (Copy.RenderTarget != nullptr)
		{
			RenderMiniMap(RHICmdList, MoveTemp(Copy));
		}
	});
}
