#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

class FJsonObject;
class IDebugCommands_Interface;
class QPAConnectionManager;

/**
 * The registry of automation commands and their dispatcher. A request is one JSON object with
 * a "Header" object (echoed back) and a "Body" object whose "Command" names the command, in any
 * case. The reply to a known command holds the header with "CommandProcessTime" (milliseconds),
 * the body the command filled (its name first) and "Success"; to an unknown one the request's
 * header and body, "Error" and "Success" false; to anything else the plain text
 * "Invalid JSON formatted Command".
 *
 * With a required token (the automation listens beyond loopback), a request whose
 * "Header"."Token" is not that token runs nothing and gets "Error" "Unauthorised". A token the
 * tool sent is never echoed.
 */
class QUILLARK_API DebugCommandsManager
{
public:
	static const TCHAR* const InvalidCommandReply;

	DebugCommandsManager();

	bool AddCommandClass(const FString& Name, IDebugCommands_Interface* Command);
	bool CommandExisits(const FString& Name) const;
	IDebugCommands_Interface* GetCommand(const FString& Name) const;
	FString GetCommandName(const FString& Name) const { return Name.ToLower(); }
	void CleanupDebugCommands() { Commands.Reset(); }
	void InitialiseDebugCommands(QPAConnectionManager* Manager) {}
	void SetConnectionManager(QPAConnectionManager* Manager) { ConnectionManager = Manager; }
	// Empty: no token is asked for.
	void SetRequiredToken(const FString& Token) { RequiredToken = Token; }

	FString ProcessCommand(const FString& Text);

private:
	bool IsAuthorised(const TSharedPtr<FJsonObject>& Header) const;

	QPAConnectionManager* ConnectionManager = nullptr;
	TSharedPtr<FJsonObject> Request;
	TMap<FString, IDebugCommands_Interface*> Commands;
	FString RequiredToken;
};
