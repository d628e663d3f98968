#pragma once

#include "CoreMinimal.h"
#include "CommandScriptRunner.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "CommandScriptManager.generated.h"

class UCommandScript;

/*
 * The world's command scripts: it compiles each script class once, keeps the runners of each
 * tick group and steps them. The bullet manager drives group 1 once per sub-step of its tick
 * (TickOnce, then EndTickOnce), so weapon scripts run in step with the bullets they spawn and
 * steer. In a step each runner that is not waiting runs commands until one waits or the script
 * ends; a runner that reads more than MaxTokensPerStep tokens without waiting is ended with an
 * error naming its script, so no script can hang the game. At the end of a step each runner is
 * asked whether it goes on (EndFrame); the finished ones leave. Found per world through the
 * reachable-actor registry.
 */
UCLASS()
class ZRNGAMEEX_API ACommandScriptManager : public AActor
{
	GENERATED_BODY()

public:
	static constexpr int32 MaxTokensPerStep = 1000000;

	// The world's manager once it began play, else null.
	static ACommandScriptManager* TryGetInstance(const UObject* WorldContextObject);

	// The compiled program of ScriptClass (compiled on first request, then shared); null for a
	// class that is not a command script.
	TSharedPtr<const FCommandScriptData> CompileScript(TSubclassOf<UCommandScript> ScriptClass, const FCommandScriptContext& Context);

	// Starts ScriptClass for Owner from Seed in the script's group; null when the script does not
	// compile cleanly (its errors were reported) or has no tokens.
	TSharedPtr<FCommandScriptRunner> RunScript(TSubclassOf<UCommandScript> ScriptClass, UObject* Owner, UCommandScriptParameters* Parameters, uint32 Seed);

	// A child runner over tokens First..Second of Parent's program, with Parent's context, in
	// Parent's group; null without a manager or when the range lies outside the program. It runs
	// from the next step of its group, or at once through RunNow.
	static TSharedPtr<FCommandScriptRunner> SubRunScript(ACommandScriptManager* Manager, UCommandScript* Script, FCommandScriptRunner& Parent, int32 First, int32 Second);

	// Runs Runner's commands now, as a step would, unless it ran in this step already.
	void RunNow(FCommandScriptRunner& Runner, float DeltaTime);

	// One sub-step of the scripts of Group: DeltaTime long, the frame's first and last flags.
	void TickOnce(int32 Group, float DeltaTime, bool bFirstSubStep, bool bLastSubStep);
	// The end of one sub-step of Group within a frame of Delta seconds.
	void EndTickOnce(int32 Group, float Delta);

	int32 GetNumTicks(int32 Group) const;
	int32 GetNumEndTicks(int32 Group) const;
	int32 GetNumRunners(int32 Group) const;

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	struct FGroup
	{
		TArray<TSharedPtr<FCommandScriptRunner>> Runners;
		int32 NumTicks = 0;
		int32 NumEndTicks = 0;
	};

	// Group's entry, made if missing; a new entry (or the lists' reset) bumps GroupsSerial, since
	// it may move every entry.
	FGroup& FindOrAddGroup(int32 Group);
	void AddRunner(const TSharedPtr<FCommandScriptRunner>& Runner);
	void StepRunner(FCommandScriptRunner& Runner, float DeltaTime);
	// Steps a runner whose wait goes on past this step; false, changing nothing, for any other.
	bool StepWaitingRunner(FCommandScriptRunner& Runner, float DeltaTime) const;
	void ReportFault(const FCommandScriptRunner& Runner) const;

	TMap<int32, FGroup> Groups;
	uint32 GroupsSerial = 0;
	// The step and end-of-step loops read each runner through the group's list rather than
	// holding it (a hold is two atomic counts a runner a pass): while a loop runs, a runner the
	// lists let go (end of play, a nested end of step) is kept here until the outermost loop ends.
	struct FRunnerLoop
	{
		explicit FRunnerLoop(ACommandScriptManager& InManager);
		~FRunnerLoop();
		ACommandScriptManager& Manager;
	};
	int32 RunnerLoopDepth = 0;
	TArray<TSharedPtr<FCommandScriptRunner>> RetiredRunners;
	TMap<UClass*, TSharedPtr<FCommandScriptData>> Compiled;
	uint32 StepSerial = 1;

	// What the compiled programs point at, kept alive with them.
	UPROPERTY(Transient)
	TArray<UObject*> CompiledReferences;
};
