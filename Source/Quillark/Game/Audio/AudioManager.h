#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Game/Audio/AudioTypes.h"
#include "Game/Audio/MusicTypes.h"
#include "Game/Audio/RoomAmbienceState.h"
#include "Game/Audio/RoomDoorConnection.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Engine/EngineTypes.h"
#include "Game/Enemies/EnemyTypes.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtr.h"
#include "AudioManager.generated.h"

class AAkAcousticPortal;
class ACorvainPlayerController;
class ACorvainRoomAudioVolume;
class ADoor;
class APlayerState;
class UAcousticTheme;
class UAkRoomComponent;
class UAmbienceTheme;
class ULevelGenMapIngame;
class ULevelGenRoomAttributes;
class APawn;
class APlayerCharacter;
class UAkAudioEvent;
class UAkComponent;
class UHealthComponent;
class UMusicSelection;
struct FAkLocationAccelerationData;
enum class EBiomeState : uint8;

// The manager's state changes (game flow, music state and layers, room ambiences, threat level):
// off by default, shown with -LogCmds="LogAudioManager Log".
DECLARE_LOG_CATEGORY_EXTERN(LogAudioManager, Warning, All);

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnAudioOutputSystemIndex, int32, AudioOutputSystemIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnHeadphonesRemoved);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnActiveListenerChanged, const FString&, AkRoomName, const FString&, AkAuxBusName);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnSwampReaperMusicStingerTriggered);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnPlayerChangedReady, APlayerState*, PlayerState, int32, NewRoomIndex, int32, OldRoomIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnAudioDoorOpenStateChanged);

// The world's director between gameplay and the sound engine: the game flow, gameplay type and
// camera perspective it is told, the music layers, the tracked players' sounds and the
// damage-shape counts. One per world, found through Get; ticks after every other update.
UCLASS(Blueprintable)
class QUILLARK_API AAudioManager : public AInfo
{
	GENERATED_BODY()

public:
	AAudioManager();
	virtual ~AAudioManager() override;

	// The world's audio manager, of the game state's audio manager class; null when there is none.
	UFUNCTION(BlueprintPure, Category = "Audio", meta = (WorldContext = "WorldContextObject"))
	static AAudioManager* Get(const UObject* WorldContextObject);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;

	// ---- Music (AudioManagerMusic.cpp)

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Music")
	UMusicSelection* DefaultMusic = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Music")
	TArray<FMusicStack> MusicStacks;

	UPROPERTY(Instanced)
	UAkComponent* MusicPlayback = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Music")
	UMusicSelection* CombatMusic = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Music")
	UMusicSelection* PlayerLowHealthMusic = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Music")
	UAkAudioEvent* StopAllMusicEvent = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Music")
	UAkAudioEvent* StopMusicEvent = nullptr;

	UPROPERTY()
	TMap<FSoftObjectPath, UMusicSelection*> MusicOverrideMap;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Music")
	UAkAudioEvent* MusicReaperEvent = nullptr;

	// Centimetres.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Music")
	float MusicReaperEventMinDistance = 1000.f;

	UFUNCTION(BlueprintCallable, Category = "Music")
	void AddMusicElement(AActor* Actor, UMusicSelection* Music);
	UFUNCTION(BlueprintCallable, Category = "Music")
	void RemoveMusicElement(AActor* Actor, UMusicSelection* Music);
	UFUNCTION(BlueprintCallable, Category = "Music")
	void RemoveAllMusicElements(AActor* Actor);

	UFUNCTION(BlueprintPure, Category = "Music")
	UAkComponent* GetMusicPlayback() const { return MusicPlayback; }
	UFUNCTION(BlueprintPure, Category = "Music")
	FMusicInfo GetDebugMusicInfo() const { return DebugMusicInfo; }
	UFUNCTION(BlueprintCallable, Category = "Music")
	void SetDebugMusicInfo(EAudioGameFlowStateForMusic audioGameFlowState) { DebugMusicInfo.MusicGameFlowState = audioGameFlowState; }
	UFUNCTION(BlueprintCallable, Category = "Music")
	void SetDebugCombatLevel(const FString& in_state) { DebugMusicInfo.CombatLevel = in_state; }

	// ---- Game-wide sound events

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Events")
	UAkAudioEvent* StopAllSoundsEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Events")
	UAkAudioEvent* StopIngameSoundsEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Events")
	UAkAudioEvent* GameInitEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Events")
	UAkAudioEvent* RoomClearedEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Events")
	UAkAudioEvent* EnemyAttackPrepEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Events")
	TMap<EAudioGameFlowState, UAkAudioEvent*> GameFlowEvents;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Events")
	TMap<EAudioGameplayType, UAkAudioEvent*> GameplayTypeEvents;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Events")
	TMap<EAudioCameraPerspective, UAkAudioEvent*> CameraPerspectiveEvents;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Events")
	UAkAudioEvent* DiscoverySound = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Events")
	UAkAudioEvent* DiscoveryInterruptedSound = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Events")
	UAkAudioEvent* DiscoveryCompletedSound = nullptr;

	// ---- Player sounds (AudioManagerPlayers.cpp)

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Player")
	UAkAudioEvent* PlayerSpawnEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Player")
	UAkAudioEvent* PlayerDeathEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Player")
	UAkAudioEvent* PlayerHealEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Player")
	UAkAudioEvent* PlayerLowHealthEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Player")
	UAkAudioEvent* PlayerLowHealthRecoverEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Player")
	UAkAudioEvent* PlayerCursedEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Player")
	UAkAudioEvent* PlayerCursedStopEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Player")
	UAkAudioEvent* PlayerCurseLiftedEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Player")
	UAkAudioEvent* PlayerDashCooldownProgressEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Player")
	UAkAudioEvent* PlayerDashReadyEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Player")
	FName PlayerDashCooldownProgressRTPC;
	// Centimetres per second; falling faster than this (more negative) plays the falling loop.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Player")
	float PlayerFallVelocityThreshold = -1500.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Player")
	bool bStopAllPlayerSoundsOnDeath = true;

	// ---- Bullet audio, read by the bullet manager

	// The real-time parameter that receives a travel sound's speed.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	FString BulletVelocityRTPC;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	bool bEnableCulling = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	bool bUseQuadCulling = true;
	// Lists and counts leaders per travel event rather than for all bullets together.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	bool bCullPerEvent = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	bool bLimitEventsPerQuad = true;
	// The least distance between two audible bullets.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	float fBulletCullingRadius = 300.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	float fBulletCullingRadiusHighVelocity = 1000.f;
	// Milliseconds of a travel sound's fade in or out.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	float fInterpolationTime = 2000.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	float fInterpolationTimeHighVelocity = 1000.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	float fHighVelocityThreshold = 2500.f;
	// Audible bullets per list.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	int32 nMaxEventPerQuad = 4;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	bool bLetLeadersCrossQuads = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	float fBulletActivationDeadzoneRadius = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	float fBulletQuadIdentifierSphereRadius = 20.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	TArray<FLinearColor> QuadrantBulletColors;

	// ---- Output

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Output")
	TArray<FString> AudioOutputSystemEvents;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Output")
	TArray<FString> AudioOutputSystemPCEvents;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Output")
	TMap<int32, FString> AudioOutputChannelsEventsMap;
	UPROPERTY(BlueprintAssignable, Category = "Output")
	FOnAudioOutputSystemIndex onAudioOutputSystemNotified;
	UPROPERTY(BlueprintAssignable, Category = "Output")
	FOnAudioOutputSystemIndex onAudioOutputSystemChannelsChanged;
	UPROPERTY()
	FOnAudioOutputSystemIndex onForceUpdateDynamicRange;
	UPROPERTY(BlueprintAssignable, Category = "Output")
	FOnHeadphonesRemoved onHeadphonesRemoved;

	// The culture code of the sound engine's voice language; empty for a language it has no code for.
	UFUNCTION(BlueprintPure, Category = "Audio")
	FString GetCurrentAudioLanguage() const;
	// The user chose a speaker output (0 ... 5).
	UFUNCTION(BlueprintCallable, Category = "Output")
	void onAudioOutputSettingChanged(int32 in_index);
	UFUNCTION(BlueprintCallable, Category = "Output")
	void UpdateAudioOutputChannels();
	UFUNCTION(BlueprintCallable, Category = "Output")
	void ForceUpdateDynamicRange(int32 index) { onForceUpdateDynamicRange.Broadcast(index); }
	// Stores the user's output without applying it (the system's 3-D audio holds the output).
	void SetAudioOutputCache(int32 Index) { AudioOutputCache = Index; }
	void OnAudioOutputSystemChanged(int32 System);
	void OnAudioOutputSystemChangedChannels(int32 Channels);
	void UpdateAudioOutputStatus(int32 Index);
	int32 GetAudioOutputCache() const { return AudioOutputCache; }
	int32 GetCurrentOutputChannels() const { return CurrentOutputChannels; }

	// ---- Event posting and damage shapes (AudioManagerPosting.cpp)

	UPROPERTY()
	TMap<FSoftObjectPath, UAkAudioEvent*> AudioEventMap;
	UPROPERTY()
	TMap<FString, FDamageShapeAudioTracking> DamageShapeEventEmittersMap;

	// Posts the slot's event on the manager; Diagnostic names a missing entry for a development log.
	void TryPostEvent(UAkAudioEvent* const* Slot, const TCHAR* Diagnostic);
	void TryPostEvent(UAkAudioEvent* Event, AActor* Actor, bool bStopWithOwner = false, const FString& EventName = FString());
	void TryPostEvent(const FSoftObjectPath& Path, AActor* Actor, bool bStopWithOwner = false, const FString& EventName = FString());
	void RegisterAudioEvent(const FSoftObjectPath& Path);
	void TryPostEventLocalPlayer(UAkAudioEvent* Event);
	void TrySetRTPCLocalPlayer(const FString& Name, float Value);

	UFUNCTION(BlueprintCallable, Category = "Audio")
	void OnDamageShapeStartedPlaying(UAkComponent* in_pEmitter, UAkAudioEvent* in_pEvent);
	UFUNCTION(BlueprintCallable, Category = "Audio")
	void OnDamageShapeStoppedPlaying(UAkComponent* in_pEmitter, UAkAudioEvent* in_pEvent);
	int32 GetGlobalDamageShapeInstances() const { return GlobalDamageShapeInstances; }

	// The sound engine asks for the room indexes at a position.
	void OnLocationAccelerationDataRequested(const FVector& Position, FAkLocationAccelerationData& OutData);

	// Content switches the voice language to a saved culture code and answers with the language's
	// name and the code it now speaks.
	UFUNCTION(BlueprintImplementableEvent, Category = "Audio")
	void RequestChangeAudioLanguage(const FString& NewCultureCode, FString& LanguageName, FString& LanguageCode);
	// Whether a culture code is one of the voice languages'.
	static bool IsAudioCultureCode(const FString& CultureCode);

	// Declared for content; nothing native raises them.
	UFUNCTION(BlueprintImplementableEvent, Category = "Output")
	void HeadphonesRemoved();
	UFUNCTION(BlueprintImplementableEvent, Category = "Output")
	int32 onAudioOutputSystemChangedBP(int32 in_audioOutputSystem);

protected:
	// Switches the voice language and its bank; a bank that fails to load restores the language.
	UFUNCTION(BlueprintCallable, Category = "Audio")
	void SwitchWwiseLanguage(const FString& newCulture);

public:
	// ---- Co-op

	UPROPERTY(Transient)
	UObject* RemotePlayer = nullptr;

	// ---- Game flow

	// Content calls it when a level starts.
	UFUNCTION(BlueprintCallable, Category = "Audio")
	void NotifyLevelStarted();
	UFUNCTION(BlueprintCallable, Category = "Audio")
	void SetCurrentThreatLevel(const FString& in_state) { CurrentThreatLevel = in_state; }

	UFUNCTION()
	void OnBiomeChanged(EBiome Biome);
	UFUNCTION()
	void OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);

	// The local player's room was cleared: posts RoomClearedEvent.
	UFUNCTION(BlueprintCallable, Category = "Audio")
	void NotifyRoomCleared();

	// ---- Rooms (AudioManagerRooms.cpp, AudioManagerRoomChanges.cpp, AudioManagerAmbience.cpp)

	// Per RTPC name, the upper bound of a random value every room draws at its set-up.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Rooms")
	TMap<FName, float> RandomisedRoomParamRanges;
	// Per biome, the attributes of the background room.
	UPROPERTY(EditDefaultsOnly, Instanced, BlueprintReadWrite, Category = "Rooms")
	TMap<EBiome, ULevelGenRoomAttributes*> BackgroundRoomAttributes;
	// Name prefixes taken off enemy class names for their count parameters.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Rooms")
	TArray<FString> BiomeBPSpecifierNames;

	// One per map room, in room order (an empty state for a room without attributes).
	UPROPERTY(BlueprintReadOnly, Category = "Rooms")
	TArray<FRoomAmbienceState> RoomAmbienceStates;
	UPROPERTY(BlueprintReadOnly, Category = "Rooms")
	FRoomAmbienceState BackgroundAmbienceState;
	UPROPERTY(BlueprintReadOnly, Category = "Rooms")
	FRoomAmbienceState SingleLevelAmbienceState;
	UPROPERTY()
	TMap<FSoftObjectPath, UAmbienceTheme*> AmbienceThemeMap;
	UPROPERTY()
	TMap<FSoftObjectPath, UAcousticTheme*> AcousticThemeMap;
	// Every portal of the last set-up, and the door actor of each (null where none joins its rooms).
	UPROPERTY(BlueprintReadOnly, Category = "Rooms")
	TArray<AAkAcousticPortal*> AcousticPortals;
	UPROPERTY(BlueprintReadOnly, Category = "Rooms")
	TArray<ADoor*> AcousticPortalDoors;
	// Swamp biome: per room, the index of the portal that leads towards the shop; -1 for none.
	UPROPERTY(BlueprintReadOnly, Category = "Rooms")
	TArray<int32> ClosestDoorIndexToShop;

	UPROPERTY(BlueprintAssignable, Category = "Rooms")
	FOnActiveListenerChanged onActiveListenerChangedDelegate;
	UPROPERTY(BlueprintAssignable, Category = "Rooms")
	FOnSwampReaperMusicStingerTriggered onSwampReaperMusicStingerTriggered;
	// The room ambiences are ready; a room change that came too early is replayed through it.
	UPROPERTY(BlueprintAssignable, Category = "Rooms")
	FOnPlayerChangedReady onPlayerChangedReady;
	UPROPERTY(BlueprintAssignable, Category = "Rooms")
	FOnAudioDoorOpenStateChanged BP_OnDoorOpenStateChanged;

	// Raised with the room's name on every room entry.
	UFUNCTION(BlueprintImplementableEvent, Category = "Rooms")
	void OnRadudRoomChanged(const FString& out_RoomName);

	UFUNCTION(BlueprintCallable, Category = "Rooms")
	UAkRoomComponent* GetActiveListenerRoom() const { return currentListenerRoom; }
	// The nearest portal of the last set-up, or null.
	UFUNCTION(BlueprintCallable, Category = "Rooms")
	AAkAcousticPortal* GetClosestRadudPortalToLocation(FVector WorldLocation) const;

	// The acoustic layout of the running biome's map: room volumes, portals on its doors.
	void SetUpRoomAmbiences();
	void SetUpBackgroundAmbience(EBiome Biome);
	// A door's tick follows its rooms' activity; its portal opens and closes with it.
	void UpdateDoorTickStatus(ADoor* Door, bool bTicking);
	// Adds the room's ambience, reverb and event paths (set, not yet listed) to the list.
	static void CollectRoomAssetPaths(const ULevelGenRoomAttributes& Attributes, TArray<FSoftObjectPath>& Paths);
	int32 GetCurrentRoomIndex() const { return CurrentRoomIndex; }
	const FString& GetCurrentRoomName() const { return CurrentRoomName; }
	int32 GetTotalEnemyCount() const { return TotalEnemyCount; }
	// One line per room of the acoustic layout, for the rooms command.
	void DescribeRooms(TArray<FString>& OutLines) const;

	EAudioGameFlowState GetCurrentGameFlowState() const { return CurrentGameFlowState; }
	EAudioGameplayType GetCurrentGameplayType() const { return CurrentGameplayType; }
	EAudioCameraPerspective GetCurrentCameraPerspective() const { return CurrentCameraPerspective; }
	UFUNCTION(BlueprintPure, Category = "Audio")
	bool GetIsPlayerLowHealth() const { return bPlayerLowHealth; }
	const FString& GetCurrentThreatLevel() const { return CurrentThreatLevel; }
	const FName& GetCurrentRoomType() const { return CurrentRoomType; }
	const FName& GetCurrentBiomeName() const { return CurrentBiomeName; }
	bool AreRoomAmbiencesSetUp() const { return bRoomAmbiencesSetUp; }
	int32 GetNumberOfPlayer() const { return PlayerInfos.Num(); }
	float GetPlayerFallingThreshold() const { return PlayerFallVelocityThreshold; }

	// One line of the manager's state, for the dump command.
	FString DescribeState() const;

	// ---- Players (AudioManagerPlayers.cpp)

	struct FPlayerInfo
	{
		uint8 bBelowFallThreshold : 1;
		uint8 bMidAirLoopPlaying : 1;
		TWeakObjectPtr<APlayerCharacter> Character;
		uint32 bLowHealth : 1;
		uint32 bCursed : 1;
		uint32 bInCombat : 1;
		uint32 bAlive : 1;
		float LastHealth = -1.f;
		float LastDashCooldownProgress = 1.f;
		int32 RoomIndex = -1;
		int32 AmbienceRoomIndex = -1;
		EAttackPhase LastAttackPhase = EAttackPhase::EAP_NotAttacking;

		explicit FPlayerInfo(APlayerCharacter* InCharacter)
			: bBelowFallThreshold(false), bMidAirLoopPlaying(false), Character(InCharacter), bLowHealth(false), bCursed(false), bInCombat(false), bAlive(false)
		{
		}
	};

	// The player characters the sound follows; a character is listed once.
	void AddPlayer(APlayerCharacter* Character);
	void RemovePlayer(APlayerCharacter* Character);
	FPlayerInfo* GetLocalPlayerInfo(ACorvainPlayerController* Controller);
	const FPlayerInfo* FindPlayerInfo(const APlayerCharacter* Character) const;

	UFUNCTION()
	void OnPlayerHealthChanged(float Health, float MaxHealth, bool IsMaxHealthAtMaximum);
	UFUNCTION()
	void OnPlayerLowHealthModeChanged(UHealthComponent* HealthComponent, bool bIsLowHealth);
	UFUNCTION()
	void OnPlayerCurseStateChanged(bool bCursed);
	UFUNCTION()
	void OnPlayerDashCooldownChanged(float CooldownProgress);

	UFUNCTION(BlueprintImplementableEvent, Category = "Audio")
	void OnPlayerLowHealth(bool bIsLowHealth);

private:
	UFUNCTION()
	void OnPlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex);
	UFUNCTION()
	void OnDoorOpenStateChanged(ADoor* Door);
	UFUNCTION()
	void OnDoorDestroyed(AActor* DestroyedActor);
	UFUNCTION()
	void UpdateEnemyCounts();

	// Rooms: set-up (AudioManagerRooms.cpp)
	void SetupRoomVolume(ACorvainRoomAudioVolume* Volume, ULevelGenRoomAttributes* Attributes, FRoomAmbienceState& State, float Priority);
	void ClearRoomAmbiences();
	void SetUpRoomVolumes(ULevelGenMapIngame& Map);
	void SetUpLevelPortals();
	void SetUpDoorPortals(ULevelGenMapIngame& Map);
	AAkAcousticPortal* SpawnDoorPortal(ULevelGenMapIngame& Map, const struct FLevelGenMapDoorInstance& Door, UAkRoomComponent* Front, UAkRoomComponent* Back);
	void BindPortalDoor(ADoor* Door);
	int32 AdoptPortalDoor(ADoor* Door);
	void SetUpShopDistances(int32 ShopRoom);
	void SetClosestDoorIndexToShopRecursiveUsingGraph(int32 RoomIndex, int32 FromRoomIndex, TArray<FRoomDoorConnectionGraph>& Graph);
	UAkRoomComponent* BackgroundRoom() const;
	bool IsTimeTravelTheme(FName TimeTravelBiome) const;
	FName AmbienceBiomeName() const;
	ULevelGenMapIngame* GetRunningMap() const;
	void SetUpSingleRoomTestVolume();
	// Rooms: changes (AudioManagerRoomChanges.cpp)
	bool AcceptRoomChange(const APlayerState* PlayerState);
	void UpdateRoomAmbienceSounds(const ULevelGenMapIngame& Map, int32 Room, const FPlayerInfo& Info);
	bool StartRoomAmbience(FRoomAmbienceState& State, const UAmbienceTheme& Theme);
	void SetRoomParams(AActor* Emitter, const FRoomAmbienceState* State, const ULevelGenRoomAttributes& Attributes);
	void SetRoomEnemyCount(AActor* Emitter, int32 Room);
	UMusicSelection* PostRoomExit(const ULevelGenMapIngame& Map, int32 OldRoomIndex);
	UMusicSelection* PostRoomEntry(const ULevelGenMapIngame& Map, int32 Room);
	void TriggerReaperStinger(int32 Room);
	void ApplyMusicOverride(UMusicSelection* OldOverride, UMusicSelection* NewOverride, const FPlayerInfo& Info);
	AActor* RoomEmitter(int32 Room);
	void UpdateListenerRoom();
	void PostDeferredRoomEnter(int32 Room);
	void UpdateCombatState(int32 Room, FPlayerInfo& Info);
	void RemoveBiomeSpecificName(FString& Name) const;
	const FString& EnemyCountRTPCName(FName ClassName);
	void StopRoomAmbiences();
	// Rooms: preloading and the background (AudioManagerAmbience.cpp)
	void PreloadAmbienceAssets(EBiome Biome, FSimpleDelegate OnComplete);
	void PreloadCorretTimeTravelVariants(EBiome Biome, FSimpleDelegate OnComplete);
	void PreloadBackgroundAmbienceAssets(EBiome Biome, FSimpleDelegate OnComplete);
	void StartRoomChain(EBiome Biome);
	// The biome a preload chain belongs to: a step finding another one stops the chain.
	EBiome CurrentBiomeOfChain() const;
	static void LoadPaths(const TArray<FSoftObjectPath>& Paths, FSimpleDelegate OnComplete);

	void PostStateEvents();
	void BindPlayerHandlers();
	void BindBiomeManager();
	void FindFlowAndPerspective(EAudioGameFlowState& OutFlow, EAudioCameraPerspective& OutPerspective, const APawn& Pawn) const;
	void UpdateRoomAmbiences(APawn* Pawn, ACorvainPlayerController* Controller);
	void ResolveMusicStacks();
	void UpdatePlayerInfos();
	bool UpdatePlayerInfo(int32 Key, FPlayerInfo& Info);
	void UpdateFallingLoop(FPlayerInfo& Info, APlayerCharacter& Character);
	void UpdateAttackPrep(FPlayerInfo& Info, APlayerCharacter& Character);
	void HandleDeath(FPlayerInfo& Info, APlayerCharacter& Character);
	bool IsAnyTrackedPlayerAlive() const;
	bool IsFallingLoopAllowed() const;

	TMap<int32, FPlayerInfo> PlayerInfos;
	bool bPlayerLowHealth = false;
	bool bRoomAmbiencesSetUp = false;
	EAudioGameFlowState CurrentGameFlowState = EAudioGameFlowState::None;
	EAudioGameplayType CurrentGameplayType = EAudioGameplayType::None;
	EAudioCameraPerspective CurrentCameraPerspective = EAudioCameraPerspective::None;
	FString CurrentThreatLevel;
	// The enemy manager's threat level last told under LogAudioManager.
	int32 LoggedThreatLevel = 0;
	FName CurrentRoomType;
	FName CurrentBiomeName = TEXT("Empty");
	FMusicInfo DebugMusicInfo;
	int32 GlobalDamageShapeInstances = 0;
	int32 LocationProviderId = INDEX_NONE;
	FDelegateHandle SystemOutputHandle;
	FDelegateHandle ChannelsHandle;
	int32 AudioOutputCache = 2;
	int32 LastSystemAudioOutput = -1;
	bool bUsingSystem3DAudio = false;
	int32 CurrentOutputChannels = -1;
	bool bBackgroundAmbienceReady = false;
	EBiome BackgroundAmbienceBiome = EBiome::NoBiome;
	// Room changes
	int32 CurrentRoomIndex = -1;
	int32 PendingOldRoomIndex = -1;
	int32 LastExitRoomIndex = -1;
	UPROPERTY(Transient)
	APlayerState* pCachedPlayerState = nullptr;
	FString CurrentRoomName;
	UPROPERTY(Transient, Instanced)
	UAkRoomComponent* currentListenerRoom = nullptr;
	FString ActiveListenerRoomName;
	bool bListenerRoomEnterPending = false;
	bool bRoomEnterEventPosted = false;
	// Enemy counts
	TMap<FName, int32> EnemyCounts;
	TMap<FName, FString> EnemyCountRTPCNames;
	int32 TotalEnemyCount = 0;
	FTimerHandle EnemyCountsTimer;
	// Per portal, the map door's two rooms (the owner's, the one beyond).
	TArray<FIntPoint> PortalRooms;
	// Kept between counts so a count allocates nothing once the classes are known.
	TMap<FName, int32> CountScratch;
};
