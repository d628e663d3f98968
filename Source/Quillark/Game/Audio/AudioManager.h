#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Game/Audio/AudioTypes.h"
#include "Game/Audio/MusicTypes.h"
#include "Game/Enemies/EnemyTypes.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtr.h"
#include "AudioManager.generated.h"

class ACorvainPlayerController;
class ADoor;
class APawn;
class APlayerCharacter;
class UAkAudioEvent;
class UAkComponent;
class UHealthComponent;
class UMusicSelection;
struct FAkLocationAccelerationData;
enum class EBiome : uint8;
enum class EBiomeState : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnAudioOutputSystemIndex, int32, AudioOutputSystemIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnHeadphonesRemoved);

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

	// The local player's room was cleared: the music and ambience content reacts.
	UFUNCTION(BlueprintImplementableEvent, Category = "Audio")
	void NotifyRoomCleared();

	// The room ambiences of the level; completes at once until the room acoustics fill it.
	void SetUpRoomAmbiences();
	void SetUpBackgroundAmbience(EBiome Biome);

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

	// A door switched its ticking on or off: the doors' sound follows the ticking ones.
	void UpdateDoorTickStatus(ADoor* Door, bool bTicking);
	int32 GetNumTickingDoors() const { return TickingDoors.Num(); }

private:
	void PostStateEvents();
	void BindPlayerHandlers();
	void BindBiomeManager();
	void FindFlowAndPerspective(EAudioGameFlowState& OutFlow, EAudioCameraPerspective& OutPerspective, const APawn& Pawn) const;
	void UpdateRoomAmbiences(APawn* Pawn, ACorvainPlayerController* Controller);
	void PreloadAmbienceAssets(EBiome Biome);
	void PreloadCorretTimeTravelVariants(EBiome Biome);
	void PreloadBackgroundAmbienceAssets(EBiome Biome);
	void SetUpSingleRoomTestVolume();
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
	TArray<TWeakObjectPtr<ADoor>> TickingDoors;
};
