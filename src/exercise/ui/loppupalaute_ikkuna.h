#pragma once
// Näytä_loppupalaute: the final feedback of the running exercise, composed,
// fitted into frmPalaute with its links and shown modally over the exercise.
#include <QPointer>

namespace exercise::ui {

class FrmPalaute;

// Shows the final feedback and returns when the learner has closed it. Does
// nothing while another modal screen is open or when the feedback of this
// exercise has been shown. The argument is not read.
void Näytä_loppupalaute(int tila);

// Connects the final feedback to the end-of-exercise timer's tick and to
// leaving an exercise.
void Asenna_loppupalaute();

// The feedback window while it is open (tests look into it), else null.
QPointer<FrmPalaute> Avoin_palauteikkuna();

} // namespace exercise::ui
