#pragma once

#include "CoreMinimal.h"
#include "CommandScriptRunner.h"
#include "UObject/Object.h"
#include "CommandScript.generated.h"

class FText;

/*
 * A command script: a class whose ImplementScript calls the script's commands once, at compile
 * time, each appending tokens to the compiled program. A class of our content comes from a script
 * file ("Content/<Dir>/<Name>.cscript", loaded as "/Game/<Dir>/<Name>.<Name>_C"; the format is
 * in CommandScriptFile.h): its ImplementScript calls the file's commands in file order.
 * The class default object also interprets the compiled tokens for the runners the manager steps.
 * Script kinds derive their language, runner and interpreter from it.
 */
UCLASS(Abstract, Blueprintable)
class ZRNGAMEEX_API UCommandScript : public UObject
{
	GENERATED_BODY()

public:
	UCommandScript(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// Calls the script's commands in order; a file's commands by default.
	UFUNCTION(BlueprintNativeEvent, Category = "CommandScript")
	void ImplementScript();
	virtual void ImplementScript_Implementation();

	// ---- Steps the manager calls (script kinds override them)

	// A runner over tokens First..Second of Data.
	virtual TSharedPtr<FCommandScriptRunner> CreateRunner(const FCommandScriptContext& Context, const TSharedPtr<const FCommandScriptData>& Data, int32 First, int32 Second);
	// Fills Data by running ImplementScript once.
	virtual void CompileScript(const FCommandScriptContext& Context, const TSharedPtr<FCommandScriptData>& Data);
	virtual void PreRunScript(FCommandScriptRunner& Runner) {}
	// Checks at the end of a compile, while errors still go to the program.
	virtual void PostImplementScript() {}
	// Finished when the owner is gone, else Continue.
	virtual ECommandScriptStatus Paused(FCommandScriptRunner& Runner);
	// The base's own opcodes: 0 ends the script; any other opcode is a fault.
	virtual ECommandScriptStatus ProcessToken(float DeltaSeconds, FCommandScriptRunner& Runner);
	// Finished once the script's commands are done, else Wait.
	virtual ECommandScriptStatus EndFrame(FCommandScriptRunner& Runner);

	// ---- Compiling

	void AddToken(const FCommandScriptToken& Token);
	// Lists the object with the compiled program (so it stays alive with it) and writes it.
	void AddObjectToken(UObject* Object);
	void AddClassToken(UClass* Class);
	// The program being compiled; null outside a compile.
	const TSharedPtr<FCommandScriptData>& GetCompileData() const { return CompileData; }
	// Reports a script error: with the file and line of the command being compiled where the
	// script came from a file, kept with the program while compiling, logged in any case.
	void NotifyError(const FText& Message) const;
	void NotifyErrorAtLine(const FText& Message, int32 Line) const;
	// The file line of the command being compiled; 0 when the command is not from a file.
	int32 GetCurrentSourceLine() const { return CurrentSourceLine; }

	// The runner whose command raises a script event binds its context around it.
	void SetContext(const FCommandScriptContext& InContext) { CurrentContext = InContext; }
	void ClearContext() { CurrentContext = FCommandScriptContext(); }
	const FCommandScriptContext& GetContext() const { return CurrentContext; }

	// The manager's group that runs this kind's runners (the bullet manager drives group 1).
	int32 GetTickGroup() const { return TickGroup; }

	// ---- A script file's commands (set on the class default by the file's loader)

	UPROPERTY()
	FString ScriptFileName;

	// One command a line, as written, without comments.
	UPROPERTY()
	TArray<FString> ScriptCommands;

	// The file line of each command.
	UPROPERTY()
	TArray<int32> ScriptCommandLines;

protected:
	int32 TickGroup = 0;

private:
	TSharedPtr<FCommandScriptData> CompileData;
	FCommandScriptContext CurrentContext;
	int32 CurrentSourceLine = 0;
};
