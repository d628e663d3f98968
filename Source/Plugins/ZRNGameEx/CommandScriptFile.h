#pragma once

#include "CoreMinimal.h"

class UClass;
class UObject;

/*
 * Script files: a command script of our content, "Content/<Dir>/<Name>.cscript", loaded as the
 * class "/Game/<Dir>/<Name>.<Name>_C" (the content asset loader hands the file to the translator
 * below). The format:
 *
 *   ; a comment runs from ';' to the end of the line (outside quotes); blank lines are ignored
 *   Parent=/Script/Module.ScriptClass       ; first line: the native script class it derives from
 *   ForLoop 0 2                             ; a command: a member function by name,
 *   SpawnBullet /Game/Dir/B.B_C RelativeTo=Parent   ; its arguments after it, separated by
 *   EndLoop                                 ; spaces, by position or as Name=Value
 *
 * Each value is in the engine's text form of its parameter: numbers, True/False, enum entry
 * names, names, structs "(X=1,Y=2,Z=3)", transforms "(Rotation=(Yaw=90),Translation=(X=1))",
 * objects and classes by path or None; a value with spaces or commas is quoted ("a b") or
 * parenthesised. Parameters left out take the function's default or fail. Commands are
 * BlueprintCallable functions of the parent class.
 *
 * A file with any fault is refused whole, with "file:line: reason": a missing or wrong Parent
 * line, an unknown command, too many or missing arguments, an unknown or repeated argument name,
 * a value that does not read, a class path that loads nothing or not of the expected base.
 * Files above 1 MiB, lines above 4 KiB or more than 65536 commands are refused too.
 */
namespace CommandScriptFile
{
	struct FParsedFile
	{
		UClass* Parent = nullptr;
		TArray<FString> Commands;
		TArray<int32> Lines;
	};

	// Reads and checks a whole file; false with "FileName:line: reason" on the first fault.
	ZRNGAMEEX_API bool ParseFile(const FString& Text, const FString& FileName, FParsedFile& Out, FString& OutError);

	// The file as a content class asset ("Begin Class Parent=..." with the commands on its default).
	ZRNGAMEEX_API bool TranslateToAsset(const FString& Text, const FString& FileName, FString& OutAssetText, FString& OutError);

	// Reads one command of Class; with Script, calls it on Script. False with the reason (no
	// file or line) when the command does not read; nothing is called then.
	ZRNGAMEEX_API bool CallCommand(UClass* Class, UObject* Script, const FString& Command, FString& OutError);
}
