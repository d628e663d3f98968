#pragma once

#include "Async/TaskGraphInterfaces.h"
#include "CoreMinimal.h"
#include "CorvainSaveGameTypes.h"
#include "Game/Pickups/CollectibleType.h"
#include "GameFramework/Actor.h"
#include "HAL/CriticalSection.h"
#include "Math/BoxSphereBounds.h"
#include "Math/Vector2D.h"
#include "MinimapMesh.h"
#include "MinimapMeshContainer.h"
#include "Templates/SharedPointer.h"
#include "UI/Map/MinimapCompassIcon.h"
#include "UI/Map/MinimapIconSettings.h"
#include "UI/Map/MinimapObject.h"
#include "MinimapPainter.generated.h"

class AMinimapIcon;
class AServerRelay;
class APlayerCharacter;
class APlayerState;
class FMinimapGpuResources;
struct FLevelGenMapRoomInstance;
class UCorvainSaveGame;
class UInstancedStaticMeshComponent;
class UMaterialInterface;
class UMaterialParameterCollection;
class UMetaModifierComponent;
class USceneComponent;
class USpringArmComponent;
class UStaticMesh;
class UStaticMeshComponent;
class UStaticMinimapIconSettings;
class UTexture;
class UTextureRenderTarget2D;
struct FMiniMapRenderData;
struct FMinimapPassSnapshot;
enum class EBiome : uint8;
enum class EBiomeState : uint8;

// What the painter's camera and render target serve: the in-game minimap or a big map.
UENUM(BlueprintType)
enum class EMinimapMode : uint8
{
	Game = 0,
	Pause = 1,
	Teleport = 2,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FMinimapUpdatedSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMinimapModeChangedSignature, EMinimapMode, MinimapMode);

// The eye of one map's projection.
USTRUCT(BlueprintType)
struct QUILLARK_API FMinimapRenderViewSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	FTransform Transform;

	// Field of view, degrees.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	float Fov = 0.f;
};

/**
 * The level's one map painter. It keeps the rooms as two meshes in minimap space (the cube
 * [0, MapSize3d]^3 standing for the world cube of half-size MapQueryRadius), decides which rooms
 * show, drives the camera rig that looks at them, keeps the registry of icons and hands one
 * render pass a frame to the render plug-in. Sections by file: this one the actor, its events
 * and icons; MinimapPainterCamera.cpp the rig; MinimapPainterGeometry.cpp the room meshes (built
 * on a worker); MinimapPainterRooms.cpp room visibility and co-op sync; MinimapPainterRender.cpp
 * the render pass; MinimapPainterServices.cpp the services for icons and map screens.
 */
UCLASS(Config = Engine)
class QUILLARK_API AMinimapPainter : public AActor
{
	GENERATED_BODY()

public:
	AMinimapPainter();
	virtual ~AMinimapPainter() override;

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void Reset() override;

	// The game state's minimap painter, or null.
	UFUNCTION(BlueprintCallable, Category = "Minimap", meta = (WorldContext = "WorldContext"))
	static AMinimapPainter* GetMinimapPainter(const UObject* WorldContext);

	// ---- Components
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Minimap")
	USceneComponent* MinimapAttachmentComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Minimap")
	UInstancedStaticMeshComponent* PathHighlightComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Minimap")
	USpringArmComponent* SpringArmComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Minimap")
	USceneComponent* GameViewTransform = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Minimap")
	USceneComponent* PauseViewTransform = nullptr;

	// ---- Reflected properties
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	float MapPanningSpeed = 85.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	bool bCameraResetEnabled = true;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	bool bControllerUsed = true;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	float CachedLeftDeadzoneLimit = 0.15f;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	float CachedRightDeadzoneLimit = 0.15f;
	UPROPERTY(BlueprintReadWrite, Category = "Minimap")
	TArray<FVector> OffscreenObjectives;

	UPROPERTY(BlueprintAssignable, Category = "Minimap")
	FMinimapUpdatedSignature MinimapUpdated;
	UPROPERTY(BlueprintAssignable, Category = "Minimap")
	FMinimapUpdatedSignature MinimapGenerated;
	UPROPERTY(BlueprintAssignable, BlueprintCallable, Category = "Minimap")
	FMinimapUpdatedSignature MinimapPanned;
	UPROPERTY(BlueprintAssignable, Category = "Minimap")
	FMinimapModeChangedSignature OnMapModeChanged;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UTextureRenderTarget2D* MinimapTargetGame = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UTextureRenderTarget2D* MinimapTargetPause = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UTexture* MinimapGridTexture = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	FBoxSphereBounds RoomBounds;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	FMinimapIconSettings UnknownObjectSettings;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	TMap<EMinimapObjectType, UStaticMinimapIconSettings*> MinimapObjectSettings;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	TMap<ECollectibleType, UStaticMinimapIconSettings*> MinimapCollectibleSettings;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	TMap<EMinimapObjectType, UObject*> MinimapObjectTrailMeshes;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UStaticMesh* BillboardIconMesh = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UMaterialInterface* BillboardIconMaterial = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	float MapQueryRadius = 15000.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	float MapSize3d = 100.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	float OutlineSize3d = 0.5f;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	int32 ActiveRoomIndex = -1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	float PathHighlightWorldDistBetweenDots = 500.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	float PathHighlightDotSize = 0.02f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	float PathHighlightHeightMult = 50.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UStaticMinimapIconSettings* PathHighlightIconSettings = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UMaterialParameterCollection* PathHighlightParameterCollection = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UMaterialInterface* RoomMaterial = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UMaterialInterface* RoomWallMaterial = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	FLinearColor DefaultRoomColor = FLinearColor(0.15797f, 0.353455f, 0.6f, 1.f);

	UPROPERTY(Transient, BlueprintReadWrite, Category = "Minimap")
	TArray<UMinimapObject*> MinimapObjects;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Minimap")
	APlayerCharacter* CachedPlayer = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	FRotator CameraInitialRotation = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	FMinimapRenderViewSettings GameViewSettings;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	FMinimapRenderViewSettings PauseViewSettings;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	EMinimapViewType MinimapViewType = EMinimapViewType::MVT_Max;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	EMinimapViewType PreviousMinimapViewType = EMinimapViewType::MVT_Max;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	bool bIsPauseMenuOpen = false;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	bool bWasPauseMenuOpen = false;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	bool bLerpingTowardTarget = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	float LerpDuration = 5.f;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	float LerpProgress = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	FVector2D ZoomBounds = FVector2D(-20.f, 500.f);
	UPROPERTY(BlueprintReadWrite, Category = "Minimap")
	FVector TouchpadInputOffset = FVector::ZeroVector;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	float TouchpadInterpolationSpeed = 0.05f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	float TouchpadDistanceMultiplier = 45000.f;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	bool bIsTouchInputActive = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	float DefaultZoomMiniMap = 150.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	float DefaultZoomMiniMapMultiplier = 0.5f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	float DefaultZoomPauseMap = 27.f;
	UPROPERTY(BlueprintReadWrite, Category = "Minimap")
	FVector TouchStartingPoint = FVector::ZeroVector;
	UPROPERTY(BlueprintReadWrite, Category = "Minimap")
	FVector OffsetStartingPoint = FVector::ZeroVector;
	UPROPERTY(BlueprintReadWrite, Category = "Minimap")
	bool bAllowMapPanning = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	float MapIconScaling_MinimumMultiplier = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	float MapIconScaling_AdjustmentRate = 2.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	bool bHilightActiveRoomInPauseMapOnly = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	TSet<EMinimapObjectType> POITypes;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	TArray<int32> HiddenTypeRequests;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	TArray<int32> CurrentRoomVisibleOnlyTypeRequests;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	bool bUseRoomColors = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	TMap<FName, FLinearColor> RoomColors;
	// Rooms whose generation tags share one of these tags are revealed together; the room
	// overseer reads them to find a cluster's rooms.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	TArray<FName> RoomGroupTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UMaterialInterface* DebugTextMaterial = nullptr;
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Minimap")
	TArray<UObject*> DebugRoomNames;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Minimap")
	TArray<AMinimapIcon*> CompassIcons;

	// ---- Actor (MinimapPainter.cpp)
	UFUNCTION()
	void ActiveRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex);
	UFUNCTION()
	void BiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION()
	void SaveGameLoaded(UCorvainSaveGame* SaveGame);
	UFUNCTION()
	void RoomDataReset(int32 RoomIndex);
	UFUNCTION()
	void PlayerMetaModifiersChanged(const TArray<UMetaModifierComponent*>& MetaModifiers);

	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void GetAllIcons(TSet<UObject*>& Meshes, TSet<UObject*>& Billboards) const;
	UFUNCTION(BlueprintPure, Category = "Minimap")
	bool IsMinimapModePaused() const { return MinimapMode != EMinimapMode::Game; }
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void SetDeltaLimitEnabled(bool NewDeltaLimitEnabled) { bDeltaLimitEnabled = NewDeltaLimitEnabled; }
	UFUNCTION(BlueprintPure, Category = "Minimap")
	float GetMapIconScalingAdjustmentRate() const { return MapIconScaling_AdjustmentRate; }
	UFUNCTION(BlueprintPure, Category = "Minimap")
	float GetMapIconScalingMinimumMultiplier() const { return MapIconScaling_MinimumMultiplier; }
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Minimap")
	void InitiateEntryDance();

	// The look to draw for an object: by points of interest, its visibility mode and its type.
	FMinimapIconSettings GetIconSettingsForObject(const UMinimapObject* Object) const;

	// Puts an icon on the registry and on the maps its display mode allows.
	void RegisterIcon(AMinimapIcon* Icon);

	// Counted requests per object type (sanity states make them): a rise by one (bAdd, up to the
	// largest int32) or a fall by one (never below 0); the new count. A type outside the table
	// changes nothing and answers its own value.
	int32 ModifyHiddenTypeRequest(EMinimapObjectType Type, bool bAdd) { return ModifyTypeRequest(HiddenTypeRequests, Type, bAdd); }
	int32 ModifyCurrentRoomVisibleOnlyTypeRequest(EMinimapObjectType Type, bool bAdd) { return ModifyTypeRequest(CurrentRoomVisibleOnlyTypeRequests, Type, bAdd); }
	int32 GetHiddenTypeRequests(EMinimapObjectType Type) const { return RequestsOf(HiddenTypeRequests, Type); }
	int32 GetCurrentRoomVisibleOnlyTypeRequests(EMinimapObjectType Type) const { return RequestsOf(CurrentRoomVisibleOnlyTypeRequests, Type); }

	// The icons on the map, in the world's order.
	void GetIcons(TArray<AMinimapIcon*>& OutIcons) const;

	EMinimapMode GetMinimapMode() const { return MinimapMode; }
	const TArray<TWeakObjectPtr<AMinimapIcon>>& GetRegisteredIcons() const { return AllIcons; }
	const TArray<TWeakObjectPtr<AMinimapIcon>>& GetGameMapIcons() const { return GameMapIcons; }
	const TArray<TWeakObjectPtr<AMinimapIcon>>& GetPauseMapIcons() const { return PauseMapIcons; }
	bool ShowsAllMapPOIs() const { return bShowAllMapPOIs; }
	// The relay to the remote player's machine, while one plays with this host.
	AServerRelay* GetClientRelay() const { return ClientRelay.Get(); }

	// ---- Services for icons and map screens (MinimapPainterServices.cpp)
	// Serves the in-game minimap or a big map: zoom, panning and input for it, the forced-hidden
	// rooms, and one big-map view counted from leaving Game until coming back.
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void SetMinimapMode(EMinimapMode NewMode);
	// The cheat's switch: on, it holds a big-map view of its own; off, it gives that view back.
	void SetMinimapUpdateToggle(bool bToggled);
	bool IsMinimapUpdateToggled() const { return bMinimapUpdateToggled; }
	// Big-map views open: the local player's room is marked while there is one (with
	// bHilightActiveRoomInPauseMapOnly). The count never goes below 0.
	void AddPauseMapView();
	void ReleasePauseMapView();
	int32 GetPauseMapOpenCount() const { return PauseMapOpenCount; }
	// The point the render pass marks, given in the world; the zero vector clears it.
	void SetObjectivePoint(FVector WorldLocation);
	// The world point at the centre of the map camera.
	FVector GetCameraFocusWorldLocation() const;
	// Where the actor's icon shows on the pause map: (0, 0) top left to (1, 1) bottom right;
	// (-2, -2) when it has no icon or the icon is not in view.
	FVector2D ProjectActorIconToScreen(AActor* Actor) const;
	// A dotted arc between two world points, a dot about every PathHighlightWorldDistBetweenDots.
	void ShowPathHighlight(FVector From, FVector To);
	void HidePathHighlight();
	// The compass icons with their headings from the map camera and whether the game minimap
	// shows them.
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	TArray<FMinimapCompassIcon> GetCompassIcons() const;
	// Rebuilds OffscreenObjectives: a marker on the pause map's border for each objective out of
	// its view.
	void UpdateOffscreenObjectives();

	// ---- Camera and navigation (MinimapPainterCamera.cpp)
	UFUNCTION(BlueprintPure, Category = "Minimap")
	FVector MapWorldToMinimap3d(const FVector& Point) const;
	UFUNCTION(BlueprintPure, Category = "Minimap")
	FVector MinimapToWorld(const FVector& Point) const;
	UFUNCTION(BlueprintPure, Category = "Minimap")
	FVector2D GetZoomBounds() const { return ZoomBounds; }
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void SetZoomDistance(float SpringArmLength);
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	float GetDefaultZoomMiniMap() const { return DefaultZoomMiniMap * DefaultZoomMiniMapMultiplier; }
	UFUNCTION(BlueprintPure, Category = "Minimap")
	FRotator GetMinimapRotation() const;
	UFUNCTION(BlueprintPure, Category = "Minimap")
	FVector GetPlayerLocation() const;
	UFUNCTION(BlueprintPure, Category = "Minimap")
	FVector GetPlayerDirection() const;
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void LookTowardPlayer();
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void LerpTowardTargetPointAndRotation(float DeltaTime);
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void ResetMinimapCameraTarget(bool OverrideDurationLerp, float OverridingDurationLerp);
	UFUNCTION(BlueprintPure, Category = "Minimap")
	bool IsTouchInputActive() const { return bIsTouchInputActive; }
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void SetTouchPadInputActive(bool Active) { bIsTouchInputActive = Active; }
	UFUNCTION(BlueprintPure, Category = "Minimap")
	FVector GetTouchStartingPoint() const { return TouchStartingPoint; }
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void SetTouchStartingPoint(FVector NewStartingPoint) { TouchStartingPoint = NewStartingPoint; }
	UFUNCTION(BlueprintPure, Category = "Minimap")
	FVector GetOffsetStartingPoint() const { return OffsetStartingPoint; }
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void SetOffsetStartingPoint(FVector NewOffsetStartPoint) { OffsetStartingPoint = NewOffsetStartPoint; }
	// Moves the rig's focus to a world point.
	void SetMinimapFocusWorldLocation(const FVector& WorldLocation);

	// ---- Geometry (MinimapPainterGeometry.cpp)
	// Starts building the room meshes on a worker (after the last job and render pass).
	void RebuildMinimapGeometry();
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	FBoxSphereBounds GetVisibleRoomBounds() const;
	bool IsGeneratingGeometry() const { return GenerationTask.IsValid(); }
	const FMinimapMesh& GetFloorMesh() const { return FloorMesh; }
	const FMinimapMesh& GetOutlineMesh() const { return OutlineMesh; }
	// The section of a room in both meshes, or INDEX_NONE.
	int32 GetRoomSection(int32 RoomIndex) const;

	// ---- Room visibility (MinimapPainterRooms.cpp)
	// Shows a room the players found, with the rooms of its groups.
	void RevealHiddenRoom(int32 RoomIndex);
	void SetRoomCleared(int32 RoomIndex, bool bCleared);
	void ApplyForcedHiddenRooms();
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void ForceRoomHiddenFromGameMinimap(int32 RoomIndex, bool hidden);
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void ForceRoomHiddenFromGameMinimapByName(const FString& roomName, bool hidden);
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void ResetHiddenRooms();
	// Reveals every room and enables every teleport; bForceRoomColors changes nothing.
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void ShowAllRooms(bool bForceRoomColors);
	UFUNCTION()
	void MultiplayerStatusChanged();
	// The rooms the next rebuild marks revealed (a co-op client's: its host's), as the host sent
	// them: indices outside the current map dropped, no more than its rooms.
	void SetPendingRevealedRooms(const TArray<int32>& Rooms);
	const TArray<int32>& GetPendingRevealedRooms() const { return PendingRevealedRooms; }
	const TSet<int32>& GetRevealedRooms() const { return RevealedRooms; }
	const TSet<int32>& GetForcedHiddenRooms() const { return ForcedHiddenRooms; }
	const TSet<int32>& GetClearedRooms() const { return ClearedRooms; }

	// ---- Render pass (MinimapPainterRender.cpp)
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void SetMaterialParam_ObjectiveDisplay(bool bInObjectiveDisplay) { bObjectiveDisplay = bInObjectiveDisplay; }
	bool SubmitMinimapRenderPass(float DeltaSeconds, float WorldTimeSeconds);
	bool SubmitMinimapRenderPassAsync(float DeltaSeconds, float WorldTimeSeconds);
	// Waits for the last asynchronous pass assembly, if one runs.
	void WaitForRenderTask();
	bool AreMeshesRegenerated() const { return bMeshesRegenerated; }
	uint32 GetRenderFlags() const;
	// The rotation part of a map camera's view and its projection, as the pass draws: a point P
	// seen from an eye E is at clip coordinates (P - E) times it.
	static FMatrix MakeViewProjection(const FRotator& Rotation, const FMatrix& Projection);
	const FMatrix& GetRenderTargetProjection(EMinimapMode Mode) const { return Mode == EMinimapMode::Game ? RenderTargetProjectionGame : RenderTargetProjectionPause; }
	TSharedPtr<FMinimapGpuResources, ESPMode::ThreadSafe> GetGpuResources() const { return GpuResources; }
	const FMinimapMeshContainer& GetMeshIconContainer() const { return MeshIconContainer; }
	const FMinimapMeshContainer& GetBillboardIconContainer() const { return BillboardIconContainer; }

	// Inputs of the render pass that icons and the inventory write.
	FVector ObjectivePoint = FVector::ZeroVector;
	FVector PlayerIconLocation = FVector::ZeroVector;
	FVector HostIconLocation = FVector::ZeroVector;
	FRotator LastCameraRotation = FRotator::ZeroRotator;
	float TetherTriggerDistanceHorizontal = 0.f;
	float TetherTriggerDistanceVertical = 0.f;
	bool bHasBossKey = false;
	bool bObjectiveDisplay = false;
	bool bLocalPlayerDead = false;

protected:
	// The map the painter serves; only the big-map screens' mode switch changes it.
	EMinimapMode MinimapMode = EMinimapMode::Game;

	UFUNCTION(BlueprintPure, Category = "Minimap")
	bool IsPlayerOutOfRange(FVector position, float range) const;
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void PanMinimapTouchpadOffsetTowardPoint(FVector TargetPoint);
	UFUNCTION(BlueprintPure, Category = "Minimap")
	FVector GetAdjustedTouchpadInputOffset() const;
	UFUNCTION(BlueprintPure, Category = "Minimap")
	FVector GetAdjustedQV4TouchVector() const;

private:
	static int32 ModifyTypeRequest(TArray<int32>& Requests, EMinimapObjectType Type, bool bAdd);
	static int32 RequestsOf(const TArray<int32>& Requests, EMinimapObjectType Type);

	// Actor
	void CopySaveGameSettings(const UCorvainSaveGame& SaveGame);
	void StartCamera();
	void BindProgressEvents();
	void BindWorldEvents();
	void LookUpPlayer();
	void TickIcons(float DeltaSeconds);
	void PruneMapIcons();
	void SubmitRenderPass(float DeltaSeconds);
	static bool IsDetachedIconExpired(const AMinimapIcon& Icon);

	// Services
	// Tells the big map whether each player's room is the active one (bEntered) or no longer.
	void TellPlayersRooms(bool bEntered);

	// Camera
	void UpdateCameraRig();
	void UpdatePanOffsetFocus();
	float ClampToZoomBounds(float Length) const;
	FVector PanOffsetDirection() const;
	void SetPainterInputFromPlayer(bool bEnable);

	// Geometry
	void BuildGeometry(EBiome Biome, const TArray<FLevelGenMapRoomInstance>* Rooms, const FMatrix& ToWorld);
	void FinishGeometryJob();

	// Rooms
	bool DeferWhileGenerating(TFunction<void(AMinimapPainter&)> Call);
	bool RevealRoom(int32 RoomIndex);
	void SetRoomSectionVisibility(int32 RoomIndex, bool bVisible);
	void SyncRoomsToClient();

	// Render
	void BuildProjections();
	bool GatherPassSnapshot(FMinimapPassSnapshot& OutSnapshot);
	void GatherIcons(FMinimapPassSnapshot& Snapshot);
	bool IsIconInCurrentRoom(AMinimapIcon& Icon) const;
	void AssemblePass(const FMinimapPassSnapshot& Snapshot);
	static void QueueDraw(FMiniMapRenderData&& Data);
	void MakeGpuResources();

	// Unreflected state
	TArray<TWeakObjectPtr<AMinimapIcon>> AllIcons;
	TArray<TWeakObjectPtr<AMinimapIcon>> GameMapIcons;
	TArray<TWeakObjectPtr<AMinimapIcon>> PauseMapIcons;
	// Guards the two map icon lists and the assembly of a render pass.
	FCriticalSection RenderLock{4000};
	int32 IconTickParity = 0;
	FMinimapMesh FloorMesh;
	FMinimapMesh OutlineMesh;
	TMap<int32, int32> RoomSections;
	TSet<int32> RevealedRooms;
	TSet<int32> ForcedHiddenRooms;
	TSet<int32> ClearedRooms;
	TArray<int32> PendingRevealedRooms;
	FGraphEventRef GenerationTask;
	FGraphEventRef RenderTask;
	TSharedPtr<FMinimapGpuResources, ESPMode::ThreadSafe> GpuResources;
	bool bShowAllMapPOIs = false;
	int32 PauseMapOpenCount = 0;
	bool bDeltaLimitEnabled = true;
	bool bMeshesRegenerated = false;
	bool bMinimapUpdateToggled = true;
	// The update toggle's own big-map view is counted.
	bool bToggleHoldsPauseMapView = false;
	// The play mode is the tower's (its test is costly: kept from the last biome change).
	bool bTowerMode = false;
	bool bEndedPlay = false;
	TWeakObjectPtr<AServerRelay> ClientRelay;
	FMatrix RenderTargetProjectionGame = FMatrix::Identity;
	FMatrix RenderTargetProjectionPause = FMatrix::Identity;

	// Lerp state
	bool bOverrideLerpDuration = false;
	float OverrideLerpDuration = 1.f;
	FVector LerpTargetPoint = FVector::ZeroVector;
	FVector LerpStartPoint = FVector::ZeroVector;
	FRotator LerpTargetRotation = FRotator::ZeroRotator;
	FRotator LerpStartRotation = FRotator::ZeroRotator;
	float LerpStartZoom = 0.f;

	// Render pass state, kept across passes
	FMinimapMeshContainer BillboardIconContainer;
	FMinimapMeshContainer MeshIconContainer;
	TArray<AMinimapIcon*> IconsDrawnLastFrame;
	TArray<AMinimapIcon*> IconsDrawnThisFrame;
	TSet<AMinimapIcon*> IconsDrawnThisFrameSet;
};
