/*
 * Turns the text of one request into the text of its reply. The text is parsed, its token checked
 * and removed, its command looked up in a registry with lower-case keys, and the handler found
 * there is run and timed. Each failing step returns its own reply at once, so a handler runs only
 * after all the checks have passed. Handlers are held as plain pointers and are not owned here.
 */
#include "Game/Automation/DebugCommandsManager.h"

#include "Dom/JsonObject.h"
#include "Game/Automation/DebugCommands_Interface.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "HAL/PlatformTime.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

namespace
{
	const TCHAR* const TokenField = TEXT("Token");

	// Compares without stopping at the first difference, so the time taken tells nothing of
	// how much of a guess was right.
	bool ConstantTimeEquals(const FString& A, const FString& B)
	{
		const int32 Length = FMath::Max(A.Len(), B.Len());
		// The lengths seed the result: 3 characters against 4 give 7, so such texts differ
		// whatever the loop finds.
		uint32 Difference = static_cast<uint32>(A.Len() ^ B.Len());
		for (int32 Index = 0; Index < Length; ++Index)
		{
			const uint32 CharA = Index < A.Len() ? static_cast<uint8>(A[Index]) : 0u;
			const uint32 CharB = Index < B.Len() ? static_cast<uint8>(B[Index]) : 0u;
			// Bits are only ever added, so a later match cannot hide an earlier difference.
			Difference |= CharA ^ CharB;
		}
		return Difference == 0;
	}

	FString SerializeReply(const TSharedPtr<FJsonObject>& Reply)
	{
		FString Text;
		QPAJsonHelper::Serialize(Reply, Text);
		return Text;
	}
}

const TCHAR* const DebugCommandsManager::InvalidCommandReply = TEXT("Invalid JSON formatted Command");

DebugCommandsManager::DebugCommandsManager() = default;

// The first handler under a name stays. A later one, also in another case, is dropped, and the
// result is still true. The handler must outlive its entry, which lasts until
// CleanupDebugCommands.
bool DebugCommandsManager::AddCommandClass(const FString& Name, IDebugCommands_Interface* Command)
{
	if (!CommandExisits(Name))
	{
		Commands.Add(GetCommandName(Name), Command);
	}
	return true;
}

bool DebugCommandsManager::CommandExisits(const FString& Name) const
{
	return Commands.Contains(GetCommandName(Name));
}

// Null for an unknown name, which ProcessCommand answers with an error.
IDebugCommands_Interface* DebugCommandsManager::GetCommand(const FString& Name) const
{
	IDebugCommands_Interface* const* Found = Commands.Find(GetCommandName(Name));
	return Found != nullptr ? *Found : nullptr;
}

bool DebugCommandsManager::IsAuthorised(const TSharedPtr<FJsonObject>& Header) const
{
	if (RequiredToken.IsEmpty())
	{
		return true;
	}
	FString Sent;
	return QPAJsonHelper::GetString(Header, TokenField, Sent) && ConstantTimeEquals(Sent, RequiredToken);
}

FString DebugCommandsManager::ProcessCommand(const FString& Text)
{
	TSharedPtr<FJsonObject> Parsed;
	const TSharedPtr<FJsonObject>* Header = nullptr;
	const TSharedPtr<FJsonObject>* Body = nullptr;
	FString Command;
	// The order matters: each test relies on the one before it, and Body is only dereferenced once
	// its field was found.
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Parsed) || !Parsed.IsValid() || !Parsed->TryGetObjectField(TEXT("Header"), Header)
		|| !Parsed->TryGetObjectField(TEXT("Body"), Body) || !QPAJsonHelper::GetCommand(*Body, Command))
	{
		return InvalidCommandReply;
	}
	Request = Parsed;
	// These share their objects with Request, so removing the token below removes it from the kept
	// request as well.
	const TSharedPtr<FJsonObject> RequestHeader = *Header;
	const TSharedPtr<FJsonObject> RequestBody = *Body;
	const bool bAuthorised = IsAuthorised(RequestHeader);
	// The token is checked, then gone: nothing the game writes carries it.
	RequestHeader->RemoveField(TokenField);

	TSharedPtr<FJsonObject> Reply = MakeShared<FJsonObject>();
	// Tested before the lookup, so this reply is the same whether or not the command exists.
	if (!bAuthorised)
	{
		Reply->SetObjectField(TEXT("Header"), RequestHeader);
		Reply->SetObjectField(TEXT("Body"), RequestBody);
		Reply->SetStringField(TEXT("Error"), TEXT("Unauthorised"));
		Reply->SetBoolField(TEXT("Success"), false);
		return SerializeReply(Reply);
	}
	IDebugCommands_Interface* Handler = GetCommand(Command);
	if (Handler == nullptr)
	{
		Reply->SetObjectField(TEXT("Header"), RequestHeader);
		Reply->SetObjectField(TEXT("Body"), RequestBody);
		Reply->SetStringField(TEXT("Error"), TEXT("Command Not Found !!!!!"));
		Reply->SetBoolField(TEXT("Success"), false);
		return SerializeReply(Reply);
	}
	TSharedPtr<FJsonObject> ReplyBody = MakeShared<FJsonObject>();
	const uint64 Begin = FPlatformTime::Cycles64();
	// A handler that returns false still has its body sent, with "Success" false and no "Error".
	const bool bSuccess = Handler->Action(ConnectionManager, RequestBody, ReplyBody);
	const double Milliseconds = FPlatformTime::ToMilliseconds64(FPlatformTime::Cycles64() - Begin);
	// Covers the handler alone, not parsing or serialising. It is written into the request's own
	// header, which then serves as the reply's.
	RequestHeader->SetNumberField(TEXT("CommandProcessTime"), static_cast<double>(static_cast<float>(Milliseconds)));
	Reply->SetObjectField(TEXT("Header"), RequestHeader);
	Reply->SetObjectField(TEXT("Body"), ReplyBody);
	Reply->SetBoolField(TEXT("Success"), bSuccess);
	return SerializeReply(Reply);
}
