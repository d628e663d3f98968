#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "VQEAutomationActor.generated.h"

class DebugCommandsManager;
class QPAConnectionManager;
class UExecuteConsoleCommand;
class UGetActorInfo;
class UGetActorsContaining;
class UGetCurrentRoomInfo;
class UGetGameState;
class UGetPlayerInfo;
class UGetSystemInfo;
class USetControllerRotation;
class USetPositionBP;
class USetRelPositionBP;
class USetToActorPosition;
class UStartPlayerAI;

/**
 * The actor a test tool reaches the game through: it owns the command registry and the
 * connection manager, carries the command components (its content class gives them; each
 * registers itself at begin play) and keeps smoothed frame statistics for the scene
 * information. Started from outside, in this order (see QPAAutomationStarter): place the actor
 * without beginning play, CreateDebugCommandManager, make, initialise and connect a connection
 * manager, hand it to the actor and to the command manager, then begin play.
 */
UCLASS(Blueprintable)
class QUILLARK_API AVQEAutomationActor : public AActor
{
	GENERATED_BODY()

public:
	AVQEAutomationActor();
	explicit AVQEAutomationActor(const FObjectInitializer& ObjectInitializer);
	virtual ~AVQEAutomationActor() override;

	void CreateDebugCommandManager();
	DebugCommandsManager* GetDebugCommandManager() const { return CommandManager; }
	QPAConnectionManager* GetQPAConnectionManager() const { return ConnectionManager; }
	// The actor owns the manager from here on.
	void SetQPAConnectionManager(QPAConnectionManager* Manager);

	UFUNCTION(BlueprintCallable, Category = "Automation")
	void DoTestingPlayground() {}
	// Streams the scene information with Message to the "Mivvel" pair.
	UFUNCTION(BlueprintCallable, Category = "Automation")
	void SendSceneInfo(const FString& sceneInfo);
	UFUNCTION(BlueprintImplementableEvent, Category = "Automation")
	void SetPosition(const AActor* actor, const FVector& position, const FRotator& rotation);
	UFUNCTION(BlueprintNativeEvent, Category = "Automation")
	void TestEvent(const float& timer, const float& deltaTime);
	void TestEvent_Implementation(const float& timer, const float& deltaTime) {}

	// Moves Actor natively, or through SetPosition when VQEAutomation.SetPositionMode is not 0.
	void SetPositionC(AActor* Actor, const FVector& Position, const FRotator& Rotation);
	static bool UsesBlueprintSetPosition();
	bool IsConnected() const { return false; }
	static bool IsAutomationConnected() { return false; }

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void OnConstruction(const FTransform& Transform) override {}

	// The scene information's members, as the command GetSceneInfo and SendSceneInfo give them.
	void WriteSceneInfo(const TSharedPtr<class FJsonObject>& Body) const;

	UPROPERTY(EditAnywhere, Instanced, Export, Category = "Automation")
	UGetActorsContaining* getActorsContaining = nullptr;
	UPROPERTY(EditAnywhere, Instanced, Export, Category = "Automation")
	UGetActorInfo* getActorInfo = nullptr;
	UPROPERTY(EditAnywhere, Instanced, Export, Category = "Automation")
	UGetPlayerInfo* getPlayerInfo = nullptr;
	UPROPERTY(EditAnywhere, Instanced, Export, Category = "Automation")
	UGetSystemInfo* getSystemInfo = nullptr;
	UPROPERTY(EditAnywhere, Instanced, Export, Category = "Automation")
	USetPositionBP* setPositionBP = nullptr;
	UPROPERTY(EditAnywhere, Instanced, Export, Category = "Automation")
	USetRelPositionBP* setRelPositionBP = nullptr;
	UPROPERTY(EditAnywhere, Instanced, Export, Category = "Automation")
	USetToActorPosition* setToActorPosition = nullptr;
	UPROPERTY(EditAnywhere, Instanced, Export, Category = "Automation")
	USetControllerRotation* setControllerRotation = nullptr;
	UPROPERTY(EditAnywhere, Instanced, Export, Category = "Automation")
	UExecuteConsoleCommand* executeConsoleCommand = nullptr;
	UPROPERTY(EditAnywhere, Instanced, Export, Category = "Automation")
	UGetCurrentRoomInfo* getCurrentRoomInfo = nullptr;
	UPROPERTY(EditAnywhere, Instanced, Export, Category = "Automation")
	UGetGameState* getGameState = nullptr;
	UPROPERTY(EditAnywhere, Instanced, Export, Category = "Automation")
	UStartPlayerAI* startPlayerAI = nullptr;

private:
	void InitAutomationDefaults();

	DebugCommandsManager* CommandManager = nullptr;
	double AverageFrameTime = 0.0;
	double AverageFrameRate = 0.0;
	float RenderThreadTime = 0.f;
	float GameThreadTime = 0.f;
	float GPUFrameTime = 0.f;
	float FrameTime = 0.f;
	float RHIThreadTime = 0.f;
	float InputLatency = 0.f;
	QPAConnectionManager* ConnectionManager = nullptr;
};
