/*
 * Runs a script's commands once to build its token program, and supplies the base behaviour for
 * interpreting those tokens. CompileScript holds the program in CompileData while ImplementScript
 * passes each stored command to CallCommand. The functions called that way append through AddToken
 * and AddObjectToken, which do nothing outside a compile, whereas NotifyError logs in either case.
 */
#include "CommandScript.h"

#include "CommandScriptLog.h"
#include "Internationalization/Text.h"
#include "CommandScriptFile.h"
#include "UObject/Class.h"

UCommandScript::UCommandScript(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

void UCommandScript::ImplementScript_Implementation()
{
	UClass* Class = GetClass();
	for (int32 Index = 0; Index < ScriptCommands.Num(); ++Index)
	{
		// A command without a matching line entry gets 0, which makes NotifyErrorAtLine name the
		// class instead of a file position.
		CurrentSourceLine = ScriptCommandLines.IsValidIndex(Index) ? ScriptCommandLines[Index] : 0;
		FString Reason;
		// The loader read every command already; a command that no longer reads is still reported.
		if (!CommandScriptFile::CallCommand(Class, this, ScriptCommands[Index], Reason))
		{
			NotifyError(FText::FromString(Reason));
		}
	}
	CurrentSourceLine = 0;
}

TSharedPtr<FCommandScriptRunner> UCommandScript::CreateRunner(const FCommandScriptContext& Context, const TSharedPtr<const FCommandScriptData>& Data, int32 First, int32 Second)
{
	return MakeShared<FCommandScriptRunner>(Context, Data, First, Second);
}

void UCommandScript::CompileScript(const FCommandScriptContext& Context, const TSharedPtr<FCommandScriptData>& Data)
{
	CompileData = Data;
	CurrentContext = Context;
	ImplementScript();
	PostImplementScript();
	// Letting go of the context and the program here means a later AddToken cannot alter the
	// finished tokens through this object.
	CurrentContext = FCommandScriptContext();
	CompileData.Reset();
}

ECommandScriptStatus UCommandScript::Paused(FCommandScriptRunner& Runner)
{
	return Runner.Context.Owner.IsValid() ? ECommandScriptStatus::Continue : ECommandScriptStatus::Finished;
}

ECommandScriptStatus UCommandScript::ProcessToken(float DeltaSeconds, FCommandScriptRunner& Runner)
{
	const int32 Opcode = Runner.GetNextAndAdvance().ToInt();
	if (Opcode != 0)
	{
		Runner.Fault(FString::Printf(TEXT("unknown opcode %d at token %d"), Opcode, Runner.GetCurrentIndex()));
	}
	// Both paths end the script: opcode 0 normally, any other after its fault has been recorded.
	return ECommandScriptStatus::Finished;
}

ECommandScriptStatus UCommandScript::EndFrame(FCommandScriptRunner& Runner)
{
	return Runner.IsScriptDone() ? ECommandScriptStatus::Finished : ECommandScriptStatus::Wait;
}

void UCommandScript::AddToken(const FCommandScriptToken& Token)
{
	if (CompileData.IsValid())
	{
		CompileData->Tokens.Add(Token);
	}
}

void UCommandScript::AddObjectToken(UObject* Object)
{
	if (CompileData.IsValid())
	{
		// The list is not deduplicated: an object written by two commands appears twice, in token
		// order.
		CompileData->ReferencedObjects.Add(Object);
		CompileData->Tokens.Add(FCommandScriptToken::FromPointer(Object));
	}
}

void UCommandScript::AddClassToken(UClass* Class)
{
	AddObjectToken(Class);
}

void UCommandScript::NotifyError(const FText& Message) const
{
	NotifyErrorAtLine(Message, CurrentSourceLine);
}

void UCommandScript::NotifyErrorAtLine(const FText& Message, int32 Line) const
{
	// The loader sets the file name on the class default, so it is read from there even when
	// another instance reports the error.
	const UCommandScript* Defaults = GetClass()->GetDefaultObject<UCommandScript>();
	const FString& File = Defaults ? Defaults->ScriptFileName : ScriptFileName;
	const FString Text = !File.IsEmpty() && Line > 0 ? FString::Printf(TEXT("%s:%d: %s"), *File, Line, *Message.ToString())
													 : FString::Printf(TEXT("%s: %s"), *GetClass()->GetName(), *Message.ToString());
	UE_LOG(LogCommandScript, Warning, TEXT("%s"), *Text);
	if (CompileData.IsValid())
	{
		CompileData->Errors.Add(Text);
	}
}
