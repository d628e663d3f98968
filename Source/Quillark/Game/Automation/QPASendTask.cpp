#include "Game/Automation/QPASendTask.h"

#include "Game/Automation/QPAConnection.h"

QPASendTask::QPASendTask(QPAConnection* InConnection, FString InMessage, bool bInPing)
	: Connection(InConnection), Message(MoveTemp(InMessage)), bPing(bInPing)
{
}

void QPASendTask::DoThreadedWork()
{
	if (bPing)
	{
		static const uint8 Ping[] = {'P', 'i', 'n', 'g', 0};
		Connection->StartPing();
		if (Connection->bConnected)
		{
			Connection->WriteAll(Ping, sizeof(Ping));
		}
		Connection->FinishPing();
		return;
	}
	Connection->AsyncSendResponse(Message);
	Connection->FinishSend(Message.Len());
	delete this;
}

void QPASendTask::Abandon()
{
	if (bPing)
	{
		Connection->StartPing();
		Connection->FinishPing();
		return;
	}
	Connection->FinishSend(Message.Len());
	delete this;
}
