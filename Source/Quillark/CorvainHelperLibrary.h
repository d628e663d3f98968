#pragma once

#include "CoreMinimal.h"
#include "CollisionQueryParams.h"
#include "Engine/EngineTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/SubclassOf.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorTypes.h"
#include "Game/LevelGen/LevelGenParameters.h"
#include "Game/Weapons/MeleeAttackTypes.h"
#include "CorvainInputIconTypes.h"
#include "InputCoreTypes.h"
#include "Math/RotatorAxesCache.h"
#include "CorvainHelperLibrary.generated.h"

class AActor;
class UActorComponent;
class AAIController;
class ACorvainCharacter;
class APlayerState;
class UAIPerceptionComponent;
class UCorvainEnemyPerceptionComponent;
class ACharacter;
class ACorvainPlayerController;
class ACorvainGameState;
class ADoor;
class AFirstPersonPlayerCharacter;
class APawn;
class ALevelGenRoomStreamingActor;
class ULevelStreamingDynamic;
class ULevelGenMapIngame;
class UBiomeManager;
class UCollectibleManager;
class AVolume;
class APlayerCharacter;
class APlayerController;
class FJsonObject;
class UAnimSequence;
class UCorvainGameInstance;
class UCorvainRHISettings;
class UMaterialInterface;
class UMeshComponent;
class USkeletalMeshComponent;
class UProgressManager;
class UStruct;
class UWorld;
enum class EControllerVendor : uint8;
enum class EFocusCause : uint8;
struct FFocusEvent;
struct FGuid;
struct FHitResult;
struct FRuntimeFloatCurve;
class FArrayProperty;
class UCanvas;
class UUserWidget;
class UWidget;
class UCurveFloat;
struct FKeyEvent;
struct FMatrix;
struct FPointerEvent;

// Takes over chosen objects or structs in the object-graph format: true when it wrote or read
// the value at the address itself.
using FCorvainCustomSerializer = TFunction<bool(FArchive&, void*, UStruct*)>;

// A player's camera read once, for callers that ask several things of it in a frame.
struct FPlayerCameraView
{
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;
	// Rotation's forward vector and unrotation.
	FRotatorAxesCache::FAxes Axes;
};

UCLASS()
class QUILLARK_API UCorvainHelperLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Appends the animation sequences of Skeleton (of any skeleton without one) held by the
	// packages the asset class's package depends on, directly or through others, each package
	// once; only packages already loaded are looked into.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Animation")
	static void GetAllAnimationSequencesReferencedByAsset(UClass* AssetClass, UObject* Skeleton, TArray<UAnimSequence*>& OutSequences);

	// The USB vendor id of our Sandor gamepads and the product ids of its previous generation
	// (two lists), as four upper-case hexadecimal digits. The one definition every vendor test uses.
	static const TCHAR* const SandorVendorId;
	static const TCHAR* const SandorPreviousProductIds[9];
	static const TCHAR* const SandorPreviousWirelessProductIds[2];
	// The cache entry of a controller seen before its interface and id are known.
	static constexpr int32 PlaceholderControllerId = -10;
	static const TCHAR* const PlaceholderInterfaceName;

	// The vendor of the first attached game controller: None when no pad is attached, Unidentified
	// when the device list failed after it. Reads the devices on every call: never per frame.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Input")
	static EControllerVendor GetControllerType();

	// The product identifier of every attached game controller, in device order.
	UFUNCTION()
	static TArray<FGuid> GetControllerGUIDs();

	// The vendor of a USB vendor and product id pair (four hexadecimal digits each, any case).
	static EControllerVendor GetControllerTypeFromIDs(const TCHAR* VendorId, const TCHAR* ProductId);

	// One placeholder entry per attached controller, all in use, before their ids are known.
	UFUNCTION()
	static void UpdateFirstCachedController(ACorvainPlayerController* CorvainPlayerController);

	// Adds the attached controllers the cache has not seen with ControllerId, and once a known one
	// is seen again resolves every placeholder to its interface, numbered per vendor from 0.
	UFUNCTION()
	static void UpdateCachedControllers(ACorvainPlayerController* CorvainPlayerController, int32 ControllerId, const FString& ControllerInterfaceName);

	// The vendor of the first cached controller in use; Unidentified with none in use.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Input")
	static EControllerVendor GetLastUsedControllerType(ACorvainPlayerController* CorvainPlayerController);

	// A Sandor pad's loudspeaker is among the sound engine's active outputs.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Input")
	static bool IsControllerSpeakerAvailable(const UObject* WorldContextObject);

	// The event's key is bound to the action (or an axis of that name); modifiers are not compared.
	// Key and pointer events are not reflected types here, so these two are native only.
	static bool IsBoundForInputAction(const FKeyEvent& KeyEvent, FName InputAction);
	static bool IsMouseBoundForInputAction(const FPointerEvent& PointerEvent, FName InputAction);

	// A key of one of the action's mappings is down for the first local player. Axis mappings and
	// float-axis keys (a trigger's analogue axis) never count.
	UFUNCTION(BlueprintPure, Category = "Corvain|Input", meta = (WorldContext = "WorldContextObj"))
	static bool IsInputActionDown(FName InputAction, UObject* WorldContextObj);

	// The icon-font glyph of a gamepad key; any other key's short display name.
	UFUNCTION(BlueprintPure, Category = "Corvain|Input")
	static FText GetKeyIconText(FKey Key);
	UFUNCTION(BlueprintPure, Category = "Corvain|Input")
	static FName GetKeyFName(FKey Key);
	// The glyph of a key for a kind of device: the pad tables chosen by the two flags and the
	// vendor, else the keyboard tables and the input settings' keyboard layout; the key's short
	// display name when no table has it.
	UFUNCTION(BlueprintPure, Category = "Corvain|Input")
	static FText GetKeyIconTextOfType(const FKey& Key, bool IsController, bool IsTavonixController, EControllerVendor ControllerVendor);
	// The glyph of a symbol that is no key; "None" for a value outside the enumeration.
	UFUNCTION(BlueprintPure, Category = "Corvain|Input")
	static FText GetMiscIcon(EMiscIcons IconType);
	// The text is exactly one keyboard or mouse glyph (for layout).
	UFUNCTION(BlueprintPure, Category = "Corvain|Input")
	static bool IsKeyboardIcon(FText Text);
	// The text is exactly one glyph drawn twice as wide.
	UFUNCTION(BlueprintPure, Category = "Corvain|Input")
	static bool IsWideIcon(FText Text);

	// The icon of the gamepad key bound to the action (the axis).
	UFUNCTION(BlueprintPure, Category = "Corvain|Input")
	static FText GetInputActionIconText(FName ActionName);
	UFUNCTION(BlueprintPure, Category = "Corvain|Input")
	static FText GetInputActionIconTextOfType(FName ActionName, bool IsController, bool IsTavonixController, EControllerVendor ControllerVendor);
	UFUNCTION(BlueprintPure, Category = "Corvain|Input")
	static FText GetInputAxisIconText(FName AxisName);
	UFUNCTION(BlueprintPure, Category = "Corvain|Input")
	static FText GetInputAxisIconTextOfType(FName AxisName, bool IsController, bool IsTavonixController, EControllerVendor ControllerVendor);
	// A keyboard axis has a key per direction: Scale picks it; a pad's axis is one key.
	UFUNCTION(BlueprintPure, Category = "Corvain|Input")
	static FText GetInputAxisIconTextOfTypeAdvanced(FName AxisName, float Scale, bool IsController, bool IsTavonixController, EControllerVendor ControllerVendor);

	// Placeholders "{Action_Name}" (any case) become the icon of the gamepad key bound to Name.
	UFUNCTION(BlueprintPure, Category = "Corvain|Input")
	static FText FormatInputAction(FText Text);
	// The same with the icons of the saved controller settings (a Sandor pad without a save game).
	UFUNCTION(BlueprintPure, Category = "Corvain|Input", meta = (WorldContext = "WorldContextObject"))
	static FText FormatInputActionPC(const UObject* WorldContextObject, FText Text);
	UFUNCTION(BlueprintPure, Category = "Corvain|Input", meta = (WorldContext = "WorldContextObject"))
	static FText FormatInputActionPC_Manual(const UObject* WorldContextObject, FText Text, bool bIsController, bool bIsTavonixController, EControllerVendor ControllerVendor);
	// Also "{ActionType_Name}" and "{ActionType_Hold_Name}": how the action is triggered, worded
	// by ActionTypes. A text without them goes through the icon formatter alone.
	UFUNCTION(BlueprintPure, Category = "Corvain|Input", meta = (WorldContext = "WorldContextObject"))
	static FText FormatInputActionTutorial(const UObject* WorldContextObject, FText Text, const TMap<EInputActionType, FText>& ActionTypes);
	UFUNCTION(BlueprintPure, Category = "Corvain|Input", meta = (WorldContext = "WorldContextObject"))
	static FText FormatInputActionTutorial_Manual(const UObject* WorldContextObject, FText Text, const TMap<EInputActionType, FText>& ActionTypes, bool bIsController,
		bool bIsTavonixController, EControllerVendor ControllerVendor);
	// The wording of a scroll key, else of holding or pressing; empty when ActionTypes lacks it.
	static FText GetInputActionType(const TMap<EInputActionType, FText>& ActionTypes, bool bHold, const FKey& Key);
	// A trigger's or stick direction's key as its analogue axis; other keys unchanged.
	UFUNCTION(BlueprintPure, Category = "Corvain|Input")
	static FKey ConvertActionKeyToTriggerAxis(FKey Key);

	// The damage type's settings scaled by the entry's multiplier, as a melee source with the
	// entry's effect; the descriptor's defaults without a usable damage type.
	UFUNCTION(BlueprintPure, Category = "Corvain|Damage")
	static FCorvainDamageDescriptor MakeDamageDescriptorFromMeleeDamage(FMeleeDamage DamageData);

	// Material on every slot of the mesh; nothing without both.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Components")
	static void SetAllMeshMaterials(UMeshComponent* MeshComp, UMaterialInterface* Material);
	// The blend weight of the body of the bone; false (nothing changed) without a mesh, physics
	// asset, body of that bone or body instance for it.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Components")
	static bool SetBodyBlendWeight(USkeletalMeshComponent* Target, const FName& InBoneName, float PhysicsBlendWeight);
	// Switches the simulation of the bone's one body, its blend weight following; false as above.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Components")
	static bool SetBodySimulatePhysics(USkeletalMeshComponent* Target, const FName& InBoneName, bool bNewSimulate);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Components")
	static void SetRootMotionTranslationScale(ACharacter* Char, float NewScale);

	// Appends each content class (the game's Blueprints) derived from BaseClass, loading it when
	// it is not yet, once each and never a skeleton class ("SKEL"); OutClasses is not emptied.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Classes")
	static void GetAllBlueprintClassesWithBaseClass(UClass* BaseClass, TArray<UClass*>& OutClasses);
	// The name of the object's class; None for a null or dying object.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Classes")
	static FName GetObjectClassName(const UObject* Object);
	// A new, registered component of the class inside Outer (the transient package without one);
	// null for no actor-component class.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Components")
	static UActorComponent* CreateComponentFromClass(TSubclassOf<UActorComponent> Class, AActor* Outer);
	// The same, listed among the actor's instance components.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Components")
	static UActorComponent* AddInstanceComponentFromClass(TSubclassOf<UActorComponent> Class, AActor* TargetActor);
	// A new actor made from SrcActor as its template where it stands, unattached; with
	// CloneAttachedActors the actors attached to it are cloned too and attached to the clone.
	// The source keeps its parent and children. Null for a null or dying source.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Actors")
	static AActor* CloneActor(AActor* SrcActor, FName NewName, bool CloneAttachedActors);
	// A registered duplicate of the component, with its flags, inside Outer (the transient
	// package without one); null for no source.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Components")
	static UActorComponent* CloneComponent(UObject* Outer, UActorComponent* SrcComponent, FName NewName);
	// Whether an array of any element type is empty. A node that takes any array needs a custom
	// thunk, which the reflection's fixed parameter blocks cannot carry: code asks this typed
	// form, and an array known only by its property asks GenericIsArrayEmpty.
	template <typename ElementType, typename AllocatorType>
	static bool IsArrayEmpty(const TArray<ElementType, AllocatorType>& TargetArray)
	{
		return TargetArray.Num() == 0;
	}
	// True only for an array property whose array exists (TargetArray set) and holds no element.
	static bool GenericIsArrayEmpty(const void* TargetArray, const FArrayProperty* ArrayProperty);
	// A widget of Class in the parent's widget tree: a user widget made as one, any other widget
	// as a new object of the tree. Null without a parent, its tree or a widget class.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Widgets")
	static UWidget* CreateUWidget(UUserWidget* ParentWidget, TSubclassOf<UWidget> Class);
	// The bounds of the actor's registered mesh components in the actor's own frame; an invalid
	// box without any.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Actors")
	static FBox GetActorMeshBoundsInLocalSpace(AActor* Actor);

	// Whether actors of the class replicate unless told otherwise; false for null or no actor class.
	UFUNCTION(BlueprintPure, Category = "Corvain|Actors")
	static bool IsClassReplicatedByDefault(TSubclassOf<AActor> Target);

	UFUNCTION(BlueprintPure, Category = "Corvain|Game", meta = (WorldContext = "WorldContextObject"))
	static UCorvainGameInstance* GetCorvainGameInstance(const UObject* WorldContextObject);

	UFUNCTION(BlueprintPure, Category = "Corvain|Game")
	static ACorvainGameState* GetCorvainGameState(const UObject* AnyWorldObject);

	// The game state's progress manager, or null.
	UFUNCTION(BlueprintPure, Category = "Corvain|Progress")
	static UProgressManager* GetProgressManager(const UObject* WorldContextObject);

	// Appends Object and every object reachable through its object properties to OutBytes.
	static void SerializeObject(UObject* Object, TArray<uint8>& OutBytes, const FCorvainCustomSerializer& CustomSerializer = nullptr);

	// As SerializeObject, but every object stores only the values that differ from its defaults:
	// Object's from Defaults (whose class it is or derives from), each inner object's from its
	// class default. The reader keeps what it has for an absent value, so the bytes restore
	// only into a freshly made object of Defaults' class.
	static void SerializeObjectChanges(UObject* Object, const UObject* Defaults, TArray<uint8>& OutBytes);

	// Reads bytes made by SerializeObject into the existing root Object; false on any failure.
	static bool DeserializeObject(UObject* Object, TArrayView<const uint8> Bytes, const FCorvainCustomSerializer& CustomSerializer = nullptr);

	// Container: format byte 1, raw size and packed size (32-bit big endian), zlib stream.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Buffers")
	static bool CompressBuffer(const TArray<uint8>& In, TArray<uint8>& Out);
	// The same container at zlib's default level instead of its best: for bytes made often
	// (a ghost replay at each death) where the best level's time is not worth its few bytes.
	static bool CompressBufferFast(const TArray<uint8>& In, TArray<uint8>& Out);

	// Out holds the unpacked bytes only on success; any failure leaves it as it was. A raw size
	// above "Corvain.MaxUncompressedBufferSize" (64 MiB) is refused before anything is inflated.
	static bool UncompressBuffer(const TArray<uint8>& In, TArray<uint8>& Out);
	// The same, refusing before it inflates anything a container whose raw size is above MaxRawSize.
	static bool UncompressBuffer(const TArray<uint8>& In, TArray<uint8>& Out, int32 MaxRawSize);

	// The machine against the minimum hardware requirement, measured again on each call.
	UFUNCTION(BlueprintPure, Category = "Corvain|Hardware")
	static bool IsBelowMinimumSpecificationHardware();
	UFUNCTION(BlueprintPure, Category = "Corvain|Hardware")
	static bool IsIntegratedGPU();
	UFUNCTION(BlueprintPure, Category = "Corvain|Hardware")
	static bool IsUnsupportedGPU();
	UFUNCTION(BlueprintPure, Category = "Corvain|Hardware")
	static UCorvainRHISettings* GetCorvainRHISettings();
	UFUNCTION(BlueprintCallable, Category = "Corvain|Hardware")
	static bool IsRunningEditor(const UObject* AnyWorldObject);
	// The launch option "-Key=Value".
	UFUNCTION(BlueprintPure, Category = "Corvain|Launch")
	static bool TryParseLaunchString(const FString& Key, FString& Value);

	// Asks the IP-echo service for this machine's public address.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Online")
	static void FetchPublicIP();

	// The address of the last answer that was one (2xx, its trimmed body an IPv4 or IPv6
	// address); empty before.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Online")
	static FString WhatIsMyPublicIP();

	// Some fetch has finished, whatever its answer.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Online")
	static bool IsPublicIPReady();

	// Moves Current towards Target the way bClockWise says (true: increasing angle), even when the
	// other way is shorter, by DeltaTime x InterpSpeed (at most 1) of the arc; degrees. The result
	// is Current plus the step, not normalised; Target itself once the arc is under 0.01 degree.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Math")
	static float FInterpAngleWithWay(float Current, float Target, float DeltaTime, float InterpSpeed, bool bClockWise);

	// The height of what a vertical line from Start meets within Offset (negative: downwards) on
	// the visibility channel: the hit's Z, or the line's end without a hit. Flyers sense their
	// ground and ceiling with it, ignoring their own body (a line starting inside a capsule hits
	// it here).
	static float TraceGroundHeight(const UWorld* World, const FVector& Start, float Offset, const AActor* IgnoredActor = nullptr);

	// The JSON object in the file "<content>/RawData/<FileName>", or null, with one error line
	// naming the file (and the line of a syntax error), when the file is missing, not a regular
	// file, larger than MaxJsonFileSize or not a JSON object.
	static TSharedPtr<FJsonObject> LoadJsonFile(const FString& FileName);
	// The text of that file, with the same checks and error lines up to the parse; false when
	// it cannot be had.
	static bool LoadJsonFileText(const FString& FileName, FString& OutText);
	// Writes the object, pretty-printed (tabs, ": ", numbers to 17 digits), to the file
	// LoadJsonFile reads, through a temporary file and a rename; false when the name leaves
	// "RawData" or the file cannot be written.
	static bool SaveJsonFile(const FString& FileName, const TSharedRef<FJsonObject>& JsonObject);
	static constexpr int64 MaxJsonFileSize = 16 * 1024 * 1024;

	// True while a pause menu is among the pushed screens; false without a screen manager.
	UFUNCTION(BlueprintPure, Category = "Corvain|Menus", meta = (WorldContext = "WorldContextObject"))
	static bool IsInPauseMenu(const UObject* WorldContextObject);

	// The class named ClassName, a short name or a path; a path not loaded yet is loaded from
	// content when bLoadIfNotLoaded is set. Null when there is no such class.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Classes")
	static UClass* GetClassByName(const FString& ClassName, bool bLoadIfNotLoaded);

	// Three 15-bit draws of the C runtime's generator packed into one 32-bit value; any value,
	// negative ones included.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Random")
	static int32 GetFullRandomInt();
	// Min + r * (Max - Min), r one draw of the process-wide generator over 32767 (both ends occur);
	// Min without a draw when the range holds one value.
	UFUNCTION(BlueprintPure, Category = "Corvain|Random")
	static float GetRandom(const FMinMaxFloat& Range);

	// Strictly closer: a point exactly Distance away is not.
	UFUNCTION(BlueprintPure, Category = "Corvain|Math")
	static bool IsCloserThan(FVector A, FVector B, float Distance);
	UFUNCTION(BlueprintPure, Category = "Corvain|Math")
	static bool IsCloserThan2D(FVector A, FVector B, float Distance);
	UFUNCTION(BlueprintPure, Category = "Corvain|Math")
	static float SquareDistance(FVector A, FVector B);
	// To the actor's root component (the origin without one); the largest float without a live actor.
	UFUNCTION(BlueprintPure, Category = "Corvain|Math")
	static float SquareDistanceToActor(FVector A, const AActor* B);
	// A2 - A1 in [-180, 180], for angles within a turn of each other.
	UFUNCTION(BlueprintPure, Category = "Corvain|Math")
	static float FindDeltaAngleDegrees(float A1, float A2);
	// The rich curve of Source at Time (0 where it has no keys).
	UFUNCTION(BlueprintPure, Category = "Corvain|Math")
	static float GetFloatValue(const FRuntimeFloatCurve& Source, float Time);
	// A debug plot of Curve over times 0 to 1 in the rectangle at Position of Size, SegmentCount
	// segments, a mark at CurrentTime and the ExtraPoints: samples the curve where the plot
	// would and draws nothing yet. Returns at once without a valid canvas or curve.
	static void DrawDebugCanvasCurve(UCanvas* Canvas, const UCurveFloat* Curve, float CurrentTime, const FVector2D& Position, const FVector2D& Size, int32 SegmentCount,
		bool bDrawCurrentTime, bool bDrawFrame = true, bool bDrawValues = false, const TArray<FVector2D>* ExtraPoints = nullptr);

	// Where a shot of MySpeed from MyStartLocation meets a target moving steadily from
	// TargetStartLocation: the earliest positive time of the quadratic (of the linear equation
	// when both speeds are equal); the target's start without one.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Aiming")
	static FVector CalculateInterceptionTarget3D(FVector MyStartLocation, float MySpeed, FVector TargetStartLocation, FVector TargetVelocity);
	// TargetLocation plus the target's velocity scaled per axis in the attacker's frame; no
	// forward component towards the attacker unless bAllowBackwardsLead.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Aiming")
	static FVector CalculateAttackLeadToLocation(const ACharacter* Attacker, FVector TargetLocation, FVector TargetVelocity, FVector LocalSpaceLeadMultiplier, bool bAllowBackwardsLead);
	// The lead on the target's root, kept one capsule radius short of anything visible in the way.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Aiming")
	static FVector CalculateAttackLead(const ACharacter* Attacker, const ACharacter* Target, FVector LocalSpaceLeadMultiplier, bool bAllowBackwardsLead);

	// "DD:HH:MM:SS" from a day, "HH:MM:SS" from an hour, else "MM:SS".
	UFUNCTION(BlueprintPure, Category = "Corvain|Text")
	static FString FormatDuration(int64 Duration);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rendering")
	static float GetDefaultShadowDistance();

	// A position as the members of an analytics JSON object: "\"float:x\":1,\"float:y\":-3,\"float:z\":0".
	static FString ConvertCoordinateForAnalytics(const FVector& Coordinate);

	// "boss_phase": a boss encounter entered a phase.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Analytics")
	static void SendAnalyticsEventBossPhase(FName BossName, int32 Phase);

	// "MenuScreen": a menu screen was entered.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Analytics")
	static void SendAnalyticsEventMenuScreen(const FString& MenuScreen);

	// "MenuScreen" with the location attributes of Actor (null: the zero position, no room).
	static void SendAnalyticsEventMenuScreenWithLocation(const FString& MenuScreen, const AActor* Actor);
	// "interact" with the target's class and place; nothing for an actor being destroyed.
	static void SendAnalyticsEventInteract(const AActor* Actor);
	// Pauses or resumes the default analytics provider, when there is one.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Analytics")
	static void SetAnalyticsPaused(bool bPaused);

	// The room of Actor for analytics: its name ("<unknown>" outside every room) and Actor's
	// location in the room's frame. A negative RoomIndex finds the room from Actor's location.
	// False, with an empty name and the zero position, without a live actor or a current map.
	static bool GetRoomAnalyticsInfo(const AActor* Actor, int32 RoomIndex, FString& OutRoomName, FVector& OutRoomPosition);
	// Turns the default analytics provider's recording on or off, when there is one.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Analytics")
	static void SetAnalyticsEnabled(bool IsEnabled);

	// The room of Actor or, failing that, of its owners in turn: each answers from its level's
	// room, its location (PreferredRoomIndex first where rooms overlap), its spawn info, its
	// despawnable component's room or its room activation. -1 without a live actor, a current
	// map or any answer up the chain. Allocates nothing.
	static int32 GetRoomIndex(const AActor* Actor, int32 PreferredRoomIndex);

	// The replicated generation parameters of the game state; without one, a default set kept
	// for the process.
	UFUNCTION(BlueprintPure, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static const FLevelGenParameters& GetLevelGenParameters(const UObject* WorldContextObject);
	// The streaming actor that loaded the level Actor belongs to (its level script knows it).
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms")
	static ALevelGenRoomStreamingActor* GetLevelGenRoomStreamingActor(const AActor* Actor);
	// The current map's first live streaming actor of that room; Actor is the world context.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms")
	static ALevelGenRoomStreamingActor* GetLevelGenRoomStreamingActorByRoomIndex(const AActor* Actor, int32 RoomIndex);
	// Reloads the room that loaded Actor's level; false when no room did.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms")
	static bool TriggerForceLevelReload(const AActor* Actor);
	// A copy of the room's attributes; empty for a room the current map does not hold.
	UFUNCTION(BlueprintPure, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static TMap<FName, FString> GetRoomAttributesByIndex(const UObject* WorldContextObject, int32 RoomId);
	// The room carries AttributeName with the value AttibuteValue, in any case.
	UFUNCTION(BlueprintPure, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool HasRoomAttributeValueByIndex(const UObject* WorldContextObject, int32 RoomIndex, FName AttributeName, const FString& AttibuteValue);
	// The room was generated with Tag; false for None or a room the current map does not hold.
	UFUNCTION(BlueprintPure, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool HasRoomGenerationTagByIndex(const UObject* WorldContextObject, int32 RoomIndex, FName Tag);
	// The room was generated with one of Tags; false for an empty set.
	UFUNCTION(BlueprintPure, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool HasRoomGenerationTagAnyByIndex(const UObject* WorldContextObject, int32 RoomIndex, const TSet<FName>& Tags);
	// The player's room (GetRoomIndex) carries the attribute; false outside every room.
	UFUNCTION(BlueprintPure, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool IsPlayerInRoomWithAttribute(const UObject* WorldContextObject, APlayerCharacter* PlayerCharacter, FName Attribute);

	// The package names of the world's streaming levels in its order: only those neither loaded
	// nor unloading with bOnlyUnloaded; none with bOnlyVisibleInEditor (no level is visible in
	// an editor at run time); a level without a package to load gives its own package's name
	// unless bOnlyPackageNameToLoad.
	UFUNCTION(BlueprintPure, Category = "Corvain|Levels", meta = (WorldContext = "WorldContextObject"))
	static TArray<FName> GetStreamableLevels(UObject* WorldContextObject, bool bOnlyUnloaded, bool bOnlyVisibleInEditor, bool bOnlyPackageNameToLoad);
	// Appends, without emptying OutActors, every live actor of Target's level of TypeFilter or a
	// subclass, Target included, in the level's order; nothing for a filter that is no actor class.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Levels")
	static void GetOtherActorsInSameLevel(AActor* Target, TSubclassOf<AActor> TypeFilter, TArray<AActor*>& OutActors);
	// A new instance of the map LevelName at the placement in the package
	// "<path>/<prefix><name>_LevelInstance_<UniqueIdx>": the caller keeps the indices apart (one
	// index twice makes two levels of one package name).
	UFUNCTION(BlueprintCallable, Category = "Corvain|Levels", meta = (WorldContext = "WorldContextObject"))
	static ULevelStreamingDynamic* LoadLevelInstanceHacked(UObject* WorldContextObject, const FString& LevelName, FVector Location, FRotator Rotation, int32 UniqueIdx,
		bool& bOutSuccess);
	// "<actor's name>_r<N>" with a process-wide counter that each call moves on ("None_r0" for
	// a null actor on the first call).
	static FString GetNewUniqueActorName(const AActor* Actor);

	// The room's name: the current map's on a generated map, "<Single room PIE> 'World'" in
	// single-room play, and "<No biome>", "<GameState was not valid>" or "<WorldContextObject was
	// not valid>" when that is missing.
	UFUNCTION(BlueprintPure, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static FName GetRoomNameByIndex(const UObject* WorldContextObject, int32 RoomIndex);
	// Whether the current map's room of that index carries the room attribute Attribute; false
	// without a map or for an index it does not hold.
	UFUNCTION(BlueprintPure, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool HasRoomAttributeByIndex(const UObject* WorldContextObject, int32 RoomIndex, FName Attribute);
	// Whether the biome transition's destination boot environment counts Actor as part of its
	// boot layer; false for a null or dying actor or without that environment.
	UFUNCTION(BlueprintPure, Category = "Corvain|Rooms")
	static bool IsActorPartOfDestinationBootlayer(const AActor* Actor);
	// Appends, without clearing, every live door of the active levels that joins RoomIndex to
	// another room; nothing for a negative index.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static void GetDoorsFromRoomIndex(const UObject* WorldContextObject, int32 RoomIndex, TArray<ADoor*>& OutDoors);

	// Whether any volume of VolumeClass in the context's world encompasses Point; false when none
	// does, without a world, or when the class is not a volume class.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Helper", meta = (WorldContext = "WorldContextObject"))
	static bool IsPointInVolume(const UObject* WorldContextObject, const FVector& Point, TSubclassOf<AVolume> VolumeClass);

	// The game instance's first local player controller's character when it is a player
	// character; null when any link of the chain is missing.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APlayerCharacter* GetLocalPlayerCharacter(const UObject* WorldContextObject);

	// Where WorldLocation lies in the clip space of the player's view: x and y from -1 to 1
	// across it, y up. False, with (0, 0), behind the view or without the player's local player or
	// its projection.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Screen")
	static bool LocationToProjection(const APlayerController* Player, const FVector& WorldLocation, FVector2D& ProjectionPosition);
	// The same through a view-projection matrix; behind it the position is left as it was.
	static bool LocationToProjectionWithMatrix(const FMatrix& ViewProjectionMatrix, const FVector& WorldLocation, FVector2D& ProjectionPosition);
	// Strictly inside the view on both axes.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Screen")
	static bool IsLocationOnScreen(const APlayerController* Player, const FVector& WorldLocation);
	static bool IsLocationOnScreenWithMatrix(const FMatrix& ViewProjectionMatrix, const FVector& WorldLocation);
	// The player's view-projection matrix; without a projection a zero matrix, which puts
	// nothing on screen.
	static FMatrix GetViewProjectionMatrix(const APlayerController* Player);

	// Every line of the rich text wrapped in the span Tag ("<Tag>" … "</>"); inline elements
	// ("<" … "/>") are left outside it.
	UFUNCTION(BlueprintPure, Category = "Corvain|Text")
	static FText TagTextLines(const FText& Text, const FString& Tag);
	// The first VisibleLimit visible characters of the rich text as they are, the rest of each
	// line without its markup in the span HideTag, so that it keeps its place in the layout.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Text")
	static void TextWriterHelper(const FString& Input, const FString& HideTag, int32 VisibleLimit, FString& Output);
	// A switch with hysteresis: on, it stays on while Value is above Thresholds.X; off, it comes
	// on once Value reaches Thresholds.Y. NaN switches it off. True when bStatus changed.
	static bool HasStatusChanged(bool& bStatus, float Value, const FVector2D& Thresholds);
	// The value as an unsigned decimal: -1 is 18446744073709551615.
	UFUNCTION(BlueprintPure, Category = "Corvain|Text")
	static FString Integer64ToString(int64 Duration);
	// The actor's local network role; ROLE_None without a live actor.
	UFUNCTION(BlueprintPure, Category = "Corvain|Network")
	static ENetRole GetLocalRole(const AActor* Target);

	// The world's time now minus PreviousTime; 0 without a world.
	UFUNCTION(BlueprintPure, Category = "Corvain|Time", meta = (WorldContext = "WorldContextObject"))
	static float SecondsSince(float PreviousTime, const UObject* WorldContextObject);

	// How squarely the player's camera looks at Point: the dot of its forward vector and the unit
	// direction from it to Point (both flattened first with bCheckIn2D); -1 without a live player.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players")
	static float GetDotToPlayerCamera(const APlayerCharacter* Player, const FVector& Point, bool bCheckIn2D);
	// The unit direction from the player's camera to Point (flattened with bCheckIn2D) in the
	// camera's frame; zero without a live player.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players")
	static FVector GetRelativeDirToPlayerCamera(const APlayerCharacter* Player, const FVector& Point, bool bCheckIn2D);
	// Both of the above from one read of the camera, for callers that want the two every frame.
	static void GetViewToPlayerCamera(const APlayerCharacter* Player, const FVector& Point, bool bCheckIn2D, float& OutDot, FVector& OutRelativeDir);
	// The live player's camera; false, leaving OutView as it was, without a live player.
	static bool ReadPlayerCamera(const APlayerCharacter* Player, FPlayerCameraView& OutView);
	// GetViewToPlayerCamera's two answers from a camera already read.
	static void GetViewToCamera(const FPlayerCameraView& View, const FVector& Point, bool bCheckIn2D, float& OutDot, FVector& OutRelativeDir);

	// Appends the world's player characters, only the living ones with bOnlyAlive.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static void GetAllPlayersCharacter(const UObject* WorldContextObject, bool bOnlyAlive, TArray<APlayerCharacter*>& InArray);

	// The player character nearest to Location (the first of equals), or null.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObj"))
	static APlayerCharacter* GetNearestPlayer(const UObject* WorldContextObj, const FVector& Location);
	// The same with its squared distance (the largest float without one); OutNearestPlayer is
	// left as given when the world has no player character. First-person pawns are not found.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObj"))
	static void GetNearestPlayerAndDistanceSqr(const UObject* WorldContextObj, const FVector& Location, APlayerCharacter*& OutNearestPlayer, float& OutDistanceSqr);
	// Every player controller with a first-person class takes its first-person pawn (where its
	// pawn stands), once a first-person start tagged TargetFirstPersonStartTag exists; appends
	// the new pawns without emptying the array first. False without such a start or when the
	// array ends up empty. Sends "begin_first_person".
	UFUNCTION(BlueprintCallable, Category = "Corvain|Players")
	static bool SpawnAllPlayersInFirstPerson(const UObject* AnyWorldObject, const FName& TargetFirstPersonStartTag,
		TArray<AFirstPersonPlayerCharacter*>& OutNewlySpawnedFirstPersonnell);
	// Every first-person pawn gives its player back the pawn it had before; appends those pawns.
	// Sends "end_first_person" whether or not anybody was in first person.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Players")
	static bool ReturnAllPlayersFromFirstPerson(const UObject* AnyWorldObject, TArray<APawn*>& OutPawnsPlayersReturnedTo);
	// A player who has left (and a missing player state) is inactive.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Players")
	static bool IsPlayerInactive(const APlayerState* PlayerState);
	// One of the screens that take the game over (joining an invite, a network error, a lost
	// peripheral, lost focus, a cipherglyph) is pushed; the pause menu does not count.
	UFUNCTION(BlueprintPure, Category = "Corvain|Menus", meta = (WorldContext = "WorldContextObject"))
	static bool IsInGameMenu(const UObject* WorldContextObject);

	// The game state's biome manager, its current map and the collectible manager; null without.
	UFUNCTION(BlueprintPure, Category = "Corvain|World")
	static UBiomeManager* GetBiomeManager(const UObject* AnyWorldObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|World", meta = (WorldContext = "WorldContextObject"))
	static ULevelGenMapIngame* GetCurrentBiomeMap(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|World", meta = (WorldContext = "WorldContextObject"))
	static UCollectibleManager* GetCollectibleManager(const UObject* WorldContextObject);

	// The name of the world that holds the actor's level (the map's name); None without one.
	UFUNCTION(BlueprintPure, Category = "Corvain|World")
	static FName GetActorLevelName(const AActor* Actor);
	// The path of the context world's package with every streaming-levels prefix taken out (any
	// case); empty without a world.
	static FString GetCurrentMapPathName(const UObject* WorldContextObject);
	// Why focus moved; focus events are no reflected type here, so these two are native only.
	static EFocusCause GetCause(const FFocusEvent& FocusEvent);
	static bool IsNavigationCause(const FFocusEvent& FocusEvent);
	// Drops every world context's pending network game.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Online")
	static void CancelPendingNetGames();
	// The shader pipeline cache: whether a precompile is still to run, how many are left, and
	// the switch to fast batching that a loading screen makes.
	UFUNCTION(BlueprintPure, Category = "Corvain|Rendering")
	static bool IsPrecompilationRequired();
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rendering")
	static int32 NumPrecompilesRemaining();
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rendering")
	static void ResumeBatchingFast();

	// The perception component of an AI controller, or of a pawn's AI controller, when it is the
	// enemies'; null otherwise.
	UFUNCTION(BlueprintCallable, Category = "Corvain|AI")
	static UCorvainEnemyPerceptionComponent* GetEnemyPerceptionComponentFromActor(AActor* Actor);
	// The enemy perception's target (its last valid one while bNeverLoseTarget holds it) when it
	// is a character of ours; null otherwise.
	UFUNCTION(BlueprintCallable, Category = "Corvain|AI")
	static ACorvainCharacter* GetEnemyPerceptionTargetAsCorvainCharacter(UAIPerceptionComponent* PerceprionComponent);
	// A point for Enemy to face: MainPlayer, pulled by BlendWeight towards the nearest other target
	// when both lie within MaxAngleBetween degrees of each other as the enemy sees them; 1000
	// ahead without a main player, the origin without an enemy.
	UFUNCTION(BlueprintCallable, Category = "Corvain|AI")
	static FVector RequestFaceBothPlayers(AActor* Enemy, AActor* MainPlayer, float MaxAngleBetween, float BlendWeight);
	// Focuses the controller (gameplay priority) on its perception's target; false without an
	// enemy perception.
	UFUNCTION(BlueprintCallable, Category = "Corvain|AI")
	static bool RequestFaceEnemyPerceptionTarget(AAIController* Actor);

	// Where the ray from Start along the unit Direction first meets the sphere: the nearer
	// crossing ahead, or the farther one when Start is inside; false when it misses or the sphere
	// lies behind.
	UFUNCTION(BlueprintPure, Category = "Corvain|Math")
	static bool LineSphereFirstIntersectionPoint(const FVector& Start, const FVector& Direction, const FVector& Center, float Radius, FVector& OutPoint,
		float& OutDistance);

	// Move Current towards Target as FMath's interpolations do and tell whether it moved: a float
	// by more than 1e-8, a vector in any component by more than 1e-4.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Math")
	static bool FInterpToCheckChange(UPARAM(ref) float& Current, float Target, float DeltaTime, float InterpSpeed);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Math")
	static bool FInterpConstantToCheckChange(UPARAM(ref) float& Current, float Target, float DeltaTime, float InterpSpeed);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Math")
	static bool VInterpToCheckChange(UPARAM(ref) FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Math")
	static bool VInterpConstantToCheckChange(UPARAM(ref) FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);

	// The sector of the damage's direction in the damaged actor's frame; see the local form.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Damage")
	static int32 GetSubdividedDamageDirectionIndex(AActor* DamagedActor, const FVector& DamageDirection, uint8 DirectionSubdivisions);
	// One of DirectionSubdivisions equal sectors round the up axis: sector 0 centred on -X, counting
	// up with the yaw (with 4: -Y, +X, +Y next); 0 without subdivisions or a direction.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Damage")
	static int32 GetSubdividedLocalDamageDirectionIndex(const FVector& LocalDirection, uint8 DirectionSubdivisions);

	// The shortest-arc rotation from ForwardVector to OtherVector, each axis in [0, 360).
	UFUNCTION(BlueprintCallable, Category = "Corvain|Math")
	static FRotator VectorAngleDifferenceDegrees(const FVector& ForwardVector, const FVector& OtherVector);
	// Into [-180, 180]; an infinite or NaN angle comes back as it is.
	UFUNCTION(BlueprintPure, Category = "Corvain|Math")
	static float UnwindAngleDegrees(float Angle);
	// Vector scaled per axis of the transform's own frame (its translation plays no part).
	UFUNCTION(BlueprintPure, Category = "Corvain|Math")
	static FVector ScaleVectorInLocalSpace(const FVector& Vector, const FTransform& Transform, const FVector& Scale);
	// v^2 (3 - 2v) on [0, 1]; 0 below (and for NaN), 1 above.
	UFUNCTION(BlueprintPure, Category = "Corvain|Math")
	static float SmoothStep(float v);
	// Both roots of A x^2 + B x + C = 0, untested: NaN without real roots, infinite or NaN for A 0.
	static void SolveQuadratic(float A, float B, float C, float& OutRoot1, float& OutRoot2);

	// The engine's single line trace by channel; false without a world.
	static bool LineTraceSingleByChannel(UWorld* World, FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam);
	static bool LineTraceSingleByChannel(const UObject* WorldContextObject, FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam);

	// The furthest point from Point towards Player that has ground under it: samples from Point on
	// (10 of them from 500 units apart, else one each 50), each traced 1000 up and down on the
	// ground channel; Point when the two are under 50 apart, Player when no sample has ground.
	UFUNCTION(BlueprintPure, Category = "Corvain|Geometry", meta = (WorldContext = "WorldContextObj"))
	static FVector FindFurthestPositionOverGroundBetweenPointAndPlayer(const UObject* WorldContextObj, FVector Point, FVector Player);
	// Steps Point away from a drop or a wall: up to MaxPasses passes of 8 probes at
	// ProbeDistance around it (a clear line to each, and ground within 1000 below); at the first
	// probe that fails the point moves to the opposite one when that passes. The point itself
	// when a pass finds no way out, or the passes run out.
	static FVector MovePointAwayFromEdge(const UObject* WorldContextObj, const FVector& Point, float ProbeDistance, int32 MaxPasses);

	// How the named collision profile answers the channel (0 ignore, 1 overlap, 2 block); a
	// profile that is not found answers block.
	UFUNCTION(BlueprintPure, Category = "Corvain|Collision")
	static uint8 GetCollisionResponseToChannelFromProfile(FName ProfileName, uint8 CollisionChannel);

private:
	// The owner-chain room lookup GetRoomIndex answers with.
	static int32 GetRoomIndexOLD(const AActor* Actor, int32 PreferredRoomIndex);
	// One actor's own answer, without its owners; -1 for none.
	static int32 GetOwnRoomIndex(const AActor& Actor, const ULevelGenMapIngame& Map, int32 PreferredRoomIndex);
};
