/*
 * Turns the text of a script file into content class asset text, and calls single commands by
 * name. TranslateToAsset, registered for the file extension, has ParseFile strip comments, resolve
 * the parent class and check each command through CallCommand without an object. The accepted
 * commands and their line numbers go into the asset text. UCommandScript later hands the stored
 * commands to CallCommand with a script object, so checking and calling share one path: split into
 * words, assign them to parameters, import the values, then call.
 */
#include "CommandScriptFile.h"

#include "CommandScript.h"
#include "Misc/OutputDevice.h"
#include "UObject/Class.h"
#include "UObject/ClassProperty.h"
#include "UObject/ContentFileTranslators.h"
#include "UObject/Function.h"
#include "UObject/NameProperty.h"
#include "UObject/StrProperty.h"
#include "UObject/PropertyText.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

namespace
{
	constexpr int32 MaxScriptFileChars = 1024 * 1024;
	constexpr int32 MaxScriptLineChars = 4096;
	constexpr int32 MaxScriptCommands = 65536;
	const TCHAR* const ScriptFileExtension = TEXT(".cscript");

	// Swallows what ImportText says: the reason a value fails is ours to word.
	class FNullOutputDevice : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override {}
	};

	// The line without its comment; false when a quote is left open.
	bool StripComment(const FString& Line, FString& Out)
	{
		bool bQuoted = false;
		for (int32 Index = 0; Index < Line.Len(); ++Index)
		{
			const TCHAR C = Line[Index];
			// Inside quotes a backslash takes the next character with it, so an escaped quote does
			// not close the string. In "a\";b" ; c only the second ';' starts the comment.
			if (bQuoted && C == TEXT('\\'))
			{
				++Index;
				continue;
			}
			if (C == TEXT('"'))
			{
				bQuoted = !bQuoted;
			}
			else if (C == TEXT(';') && !bQuoted)
			{
				Out = Line.Left(Index).TrimStartAndEnd();
				return true;
			}
		}
		// A ';' inside an open quote does not end the line, so an unclosed quote always reaches
		// this point and fails.
		Out = Line.TrimStartAndEnd();
		return !bQuoted;
	}

	// Words separated by spaces; quotes and parentheses hold theirs together.
	bool SplitWords(const FString& Command, TArray<FString>& Out, FString& OutError)
	{
		int32 Index = 0;
		const int32 Len = Command.Len();
		while (Index < Len)
		{
			while (Index < Len && FChar::IsWhitespace(Command[Index]))
			{
				++Index;
			}
			if (Index >= Len)
			{
				break;
			}
			const int32 Start = Index;
			int32 Depth = 0;
			bool bQuoted = false;
			// Whitespace ends a word only outside quotes and parentheses: Move (X=1, Y=2) gives
			// two words, the second with its inner space intact.
			while (Index < Len && (bQuoted || Depth > 0 || !FChar::IsWhitespace(Command[Index])))
			{
				const TCHAR C = Command[Index];
				if (bQuoted && C == TEXT('\\'))
				{
					Index += 2;
					continue;
				}
				if (C == TEXT('"'))
				{
					bQuoted = !bQuoted;
				}
				else if (!bQuoted && C == TEXT('('))
				{
					++Depth;
				}
				else if (!bQuoted && C == TEXT(')') && --Depth < 0)
				{
					// The depth drops below zero when a ')' has no '(' before it in the same word,
					// as in "a)".
					OutError = TEXT("unbalanced ')'");
					return false;
				}
				++Index;
			}
			// The command ran out inside a quote or parenthesis; "(X=1" gets here with Depth still
			// 1.
			if (bQuoted || Depth != 0)
			{
				OutError = FString::Printf(TEXT("unterminated value '%s'"), *Command.Mid(Start));
				return false;
			}
			Out.Add(Command.Mid(Start, FMath::Min(Index, Len) - Start));
		}
		return true;
	}

	// "Name=Value" where Name is a plain identifier; false for a positional value.
	bool SplitNamed(const FString& Word, FString& OutName, FString& OutValue)
	{
		int32 Index = 0;
		while (Index < Word.Len() && (FChar::IsAlnum(Word[Index]) || Word[Index] == TEXT('_')))
		{
			++Index;
		}
		// The name must start the word, must not begin with a digit and must touch the '='.
		// RelativeTo=Parent is named, while (X=1) stops at index 0 and stays positional. "Name="
		// counts as named with an empty value.
		if (Index == 0 || Index >= Word.Len() || Word[Index] != TEXT('=') || FChar::IsDigit(Word[0]))
		{
			return false;
		}
		OutName = Word.Left(Index);
		OutValue = Word.Mid(Index + 1);
		return true;
	}

	// Accepts null, which is what a failed lookup gives, and answers false for it. Blueprint
	// events are refused even when they are callable.
	bool IsCommand(const UFunction* Function)
	{
		return Function && Function->HasAnyFunctionFlags(FUNC_BlueprintCallable) && !Function->HasAnyFunctionFlags(FUNC_BlueprintEvent);
	}

	FString DescribeExpected(const FProperty* Param)
	{
		// FClassProperty is itself an object property, so it has to be tested first or a class
		// parameter would be described as a plain object.
		if (const FClassProperty* ClassParam = CastField<FClassProperty>(Param))
		{
			return FString::Printf(TEXT("a class path of a %s class"), ClassParam->MetaClass ? *ClassParam->MetaClass->GetName() : TEXT("UObject"));
		}
		if (const FObjectPropertyBase* ObjectParam = CastField<FObjectPropertyBase>(Param))
		{
			return FString::Printf(TEXT("a path of a %s"), ObjectParam->PropertyClass ? *ObjectParam->PropertyClass->GetName() : TEXT("UObject"));
		}
		return Param->GetCPPType();
	}

	// Reads Values into the parameter block; false with the reason.
	bool ImportArguments(const UFunction* Function, const TArray<FProperty*>& Params, const TArray<FString>& Values, const TArray<bool>& Given,
		void* Parms, FString& OutError)
	{
		FNullOutputDevice Errors;
		for (int32 Index = 0; Index < Params.Num(); ++Index)
		{
			const FProperty* Param = Params[Index];
			FString Value = Values[Index];
			if (!Given[Index])
			{
				// The default written in the C++ declaration is kept as metadata under this key; a
				// parameter without that entry is required. The default then goes through the same
				// import as a written value.
				const FString* Default = Function->FindMetaData(FName(*(FString(TEXT("CPP_Default_")) + Param->GetName())));
				if (!Default)
				{
					OutError = FString::Printf(TEXT("missing argument '%s' of %s"), *Param->GetName(), *Function->GetName());
					return false;
				}
				Value = *Default;
			}
			// A quoted value of another kind than a string holds its text form (a struct with spaces).
			if (Value.StartsWith(TEXT("\"")) && !CastField<FStrProperty>(Param))
			{
				// Unwrapping happens only when the quoted text is the whole word: "(X=1, Y=2)" in
				// quotes becomes (X=1, Y=2). String and name parameters reach ImportText with
				// their quotes still on.
				FString Unquoted;
				const TCHAR* After = UE::CoreUObject::PropertyText::ReadQuoted(*Value, Unquoted);
				if (After && *UE::CoreUObject::PropertyText::SkipWhitespace(After) == TEXT('\0') && !CastField<FNameProperty>(Param))
				{
					Value = Unquoted;
				}
			}
			// The whole word must be the value: "12abc" is not a number.
			const TCHAR* End = Param->ImportText(*Value, Param->ContainerPtrToValuePtr<void>(Parms), PPF_Delimited, nullptr, &Errors);
			// ImportText returns null on failure and otherwise the place where it stopped, so only
			// whitespace may remain after that place.
			if (!End || *UE::CoreUObject::PropertyText::SkipWhitespace(End) != TEXT('\0'))
			{
				OutError = FString::Printf(TEXT("'%s' does not read as %s for argument '%s' of %s"), *Value, *DescribeExpected(Param), *Param->GetName(),
					*Function->GetName());
				return false;
			}
		}
		return true;
	}

	// Places each word at its parameter; false with the reason.
	bool AssignWords(const UFunction* Function, const TArray<FProperty*>& Params, const TArray<FString>& Words, TArray<FString>& OutValues,
		TArray<bool>& OutGiven, FString& OutError)
	{
		// OutValues and OutGiven run parallel to Params. A slot whose flag stays false is filled
		// from the parameter's default in ImportArguments, or fails there.
		OutValues.SetNum(Params.Num());
		OutGiven.Init(false, Params.Num());
		int32 NextPosition = 0;
		bool bNamedSeen = false;
		// Word 0 is the command's own name, so the arguments begin at 1.
		for (int32 Word = 1; Word < Words.Num(); ++Word)
		{
			FString Name;
			FString Value;
			int32 Slot = INDEX_NONE;
			if (SplitNamed(Words[Word], Name, Value))
			{
				bNamedSeen = true;
				// FName comparison ignores case, so relativeto=Parent finds RelativeTo.
				Slot = Params.IndexOfByPredicate([&Name](const FProperty* Param) { return Param->GetFName() == FName(*Name); });
				if (Slot == INDEX_NONE)
				{
					OutError = FString::Printf(TEXT("%s has no argument '%s'"), *Function->GetName(), *Name);
					return false;
				}
			}
			else
			{
				if (bNamedSeen)
				{
					OutError = FString::Printf(TEXT("argument '%s' by position after one by name"), *Words[Word]);
					return false;
				}
				if (NextPosition >= Params.Num())
				{
					OutError = FString::Printf(TEXT("too many arguments for %s (it takes %d)"), *Function->GetName(), Params.Num());
					return false;
				}
				Slot = NextPosition++;
				Value = Words[Word];
			}
			// Catches a mix of both forms as well: with a first parameter Count, "5 Count=6" fills
			// slot 0 by position and then reaches it again by name.
			if (OutGiven[Slot])
			{
				OutError = FString::Printf(TEXT("argument '%s' of %s given twice"), *Params[Slot]->GetName(), *Function->GetName());
				return false;
			}
			OutGiven[Slot] = true;
			OutValues[Slot] = Value;
		}
		return true;
	}

	struct FRegisterScriptFiles
	{
		FRegisterScriptFiles()
		{
			UE::CoreUObject::RegisterContentFileTranslator(ScriptFileExtension, &CommandScriptFile::TranslateToAsset);
		}
		~FRegisterScriptFiles()
		{
			UE::CoreUObject::UnregisterContentFileTranslator(ScriptFileExtension);
		}
	};
	// Constructing this static registers the translator without an explicit call, and its
	// destructor removes the registration again.
	FRegisterScriptFiles RegisterScriptFiles;
}

namespace CommandScriptFile
{
	// The parameter block is built and filled even when Script is null, because importing the
	// values is the check itself; only the call is left out. The result tells whether the command
	// read, not what the called function did.
	bool CallCommand(UClass* Class, UObject* Script, const FString& Command, FString& OutError)
	{
		TArray<FString> Words;
		if (!SplitWords(Command, Words, OutError))
		{
			return false;
		}
		if (Words.Num() == 0 || Class == nullptr)
		{
			OutError = TEXT("empty command");
			return false;
		}
		UFunction* Function = Class->FindFunctionByName(FName(*Words[0]));
		if (!IsCommand(Function))
		{
			OutError = FString::Printf(TEXT("unknown command '%s'"), *Words[0]);
			return false;
		}
		TArray<FProperty*> Params;
		// The return value shares the parameter block but takes no word from the command, so it
		// must not occupy a position.
		for (FProperty* Param : Function->GetOwnProperties())
		{
			if (!Param->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				Params.Add(Param);
			}
		}
		TArray<FString> Values;
		TArray<bool> Given;
		if (!AssignWords(Function, Params, Words, Values, Given, OutError))
		{
			return false;
		}
		TArray<uint8> Storage;
		// The 16 spare bytes leave room to move the block up to a 16-byte boundary. A start
		// address with remainder 8 is moved by (16 - 8) % 16 = 8, and an aligned one by 16 % 16 =
		// 0.
		Storage.AddZeroed(Function->ParmsSize + 16);
		uint8* Parms = Storage.GetData() + (16 - static_cast<int32>(reinterpret_cast<UPTRINT>(Storage.GetData()) % 16)) % 16;
		Function->InitializeParms(Parms);
		const bool bRead = ImportArguments(Function, Params, Values, Given, Parms, OutError);
		if (bRead && Script)
		{
			Script->ProcessEvent(Function, Parms);
		}
		// Needed after a failed import too: InitializeParms constructed the values, and those read
		// before the failure may own memory.
		Function->DestroyParms(Parms);
		return bRead;
	}

	// Stops at the first fault. Out then still holds what was read before it, so it is meaningful
	// only when the result is true.
	bool ParseFile(const FString& Text, const FString& FileName, FParsedFile& Out, FString& OutError)
	{
		Out = FParsedFile();
		if (Text.Len() > MaxScriptFileChars)
		{
			OutError = FString::Printf(TEXT("%s:1: the file is larger than %d characters"), *FileName, MaxScriptFileChars);
			return false;
		}
		int32 NulAt = INDEX_NONE;
		if (Text.FindChar(TCHAR(0), NulAt))
		{
			// A NUL ends the text for every reader after us: the commands past it would vanish.
			int32 NulLine = 1;
			for (int32 Index = 0; Index < NulAt; ++Index)
			{
				NulLine += Text[Index] == TEXT('\n') ? 1 : 0;
			}
			OutError = FString::Printf(TEXT("%s:%d: the line holds a NUL character"), *FileName, NulLine);
			return false;
		}
		TArray<FString> Lines;
		// Empty lines are kept, since the line number in messages is simply the index plus one.
		Text.ParseIntoArrayLines(Lines, false);
		for (int32 Index = 0; Index < Lines.Num(); ++Index)
		{
			const int32 LineNumber = Index + 1;
			auto Fail = [&](const FString& Reason) {
				OutError = FString::Printf(TEXT("%s:%d: %s"), *FileName, LineNumber, *Reason);
				return false;
			};
			if (Lines[Index].Len() > MaxScriptLineChars)
			{
				return Fail(FString::Printf(TEXT("line longer than %d characters"), MaxScriptLineChars));
			}
			FString Line;
			if (!StripComment(Lines[Index], Line))
			{
				return Fail(TEXT("unterminated quote"));
			}
			if (Line.IsEmpty())
			{
				continue;
			}
			// The first line with content must name the parent, because each later line is checked
			// as a command against that class.
			if (!Out.Parent)
			{
				if (!Line.StartsWith(TEXT("Parent="), ESearchCase::CaseSensitive))
				{
					return Fail(TEXT("expected \"Parent=/Script/Module.ScriptClass\" before the first command"));
				}
				// 7 is the length of "Parent=".
				const FString ParentPath = Line.Mid(7).TrimStartAndEnd();
				// FindObject looks only among objects already in memory, so the module that
				// defines the parent class must be loaded before the file is read.
				UClass* Parent = FindObject<UClass>(nullptr, *ParentPath);
				if (!Parent || !Parent->IsChildOf(UCommandScript::StaticClass()))
				{
					return Fail(FString::Printf(TEXT("'%s' is not a command script class"), *ParentPath));
				}
				Out.Parent = Parent;
				continue;
			}
			if (Out.Commands.Num() >= MaxScriptCommands)
			{
				return Fail(FString::Printf(TEXT("more than %d commands"), MaxScriptCommands));
			}
			FString Reason;
			if (!CallCommand(Out.Parent, nullptr, Line, Reason))
			{
				return Fail(Reason);
			}
			Out.Commands.Add(Line);
			Out.Lines.Add(LineNumber);
		}
		if (!Out.Parent)
		{
			OutError = FString::Printf(TEXT("%s:1: expected \"Parent=/Script/Module.ScriptClass\""), *FileName);
			return false;
		}
		return true;
	}

	// OutAssetText is written only on success; a failed parse leaves it untouched.
	bool TranslateToAsset(const FString& Text, const FString& FileName, FString& OutAssetText, FString& OutError)
	{
		FParsedFile Parsed;
		if (!ParseFile(Text, FileName, Parsed, OutError))
		{
			return false;
		}
		using UE::CoreUObject::PropertyText::AppendQuoted;
		FString Commands;
		FString Lines;
		for (int32 Index = 0; Index < Parsed.Commands.Num(); ++Index)
		{
			if (Index > 0)
			{
				Commands += TEXT(",");
				Lines += TEXT(",");
			}
			AppendQuoted(Commands, Parsed.Commands[Index]);
			Lines += FString::Printf(TEXT("%d"), Parsed.Lines[Index]);
		}
		FString QuotedName;
		AppendQuoted(QuotedName, FileName);
		OutAssetText = FString::Printf(TEXT("Begin Class Parent=%s\n\tScriptFileName=%s\n\tScriptCommands=(%s)\n\tScriptCommandLines=(%s)\nEnd Class\n"),
			*Parsed.Parent->GetPathName(), *QuotedName, *Commands, *Lines);
		return true;
	}
}
