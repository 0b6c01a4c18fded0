// The office core library as the system's functions call it.
#pragma once

#include "officecore3/carried.h"
#include "officecore3/clearing_house.h"
#include "officecore3/database.h"
#include "officecore3/dates.h"
#include "officecore3/documents.h"
#include "officecore3/help.h"
#include "officecore3/mail.h"
#include "officecore3/messages.h"
#include "officecore3/parameters.h"
#include "officecore3/party_names.h"
#include "officecore3/session.h"
#include "officecore3/texts.h"
#include "officecore3/timebill.h"
#include "officecore3/todo.h"
#include "winapi/clock.h"
